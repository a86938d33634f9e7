#pragma once
// Eases: the curve that maps a tween's normalised time (0 at its start, 1 at its end)
// to its normalised progress. The named set is the usual Penner family; a custom
// ease is any function of t (an authored keyframe curve, see ease_curve.h).
//
// Every named ease gives exactly 0 at t = 0 and exactly 1 at t = 1: tweens land on
// their end values bit for bit, which the elastic and exponential formulas alone do
// not guarantee. Back and elastic eases overshoot in between, so values outside
// [0, 1] are normal there.
#include <functional>
#include <memory>

namespace platform::tween {

enum class Ease {
  Unset,  // "the library's default": resolved to Tweens::defaultEase() when set
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Custom,  // a curve or function; set through SetEase(EaseFunction)
};

using EaseFunction = std::function<float(float)>;

inline constexpr float kDefaultOvershoot = 1.70158f;

// Evaluates a named ease at t (clamped to [0, 1]). `overshootOrAmplitude` is the
// overshoot of the back eases and the amplitude of the elastic ones; `period` is the
// elastic period (0 picks 0.3, or 0.45 for InOutElastic). Unset and Custom evaluate
// as Linear here; the tween resolves them before it evaluates.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// An ease as a tween holds it: a named ease with its parameters, or a function.
struct EaseParams {
  Ease ease = Ease::OutQuad;
  float overshootOrAmplitude = kDefaultOvershoot;
  float period = 0.0f;
  std::shared_ptr<const EaseFunction> custom;  // set when ease == Custom

  float operator()(float t) const;
};

}  // namespace platform::tween
