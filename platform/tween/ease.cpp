/*
 * Maps a tween's normalised time to its progress. EaseParams calls its custom function when it has
 * one and otherwise goes to Evaluate, which answers both ends itself and hands only the times
 * strictly between them to EvaluateInterior, where each named ease has its formula. The elastic
 * and bounce families each build on one shared helper, mirrored and halved for their In, Out and
 * InOut forms. The functions keep no state between calls.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/reflect/enum_names.h"

namespace platform::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. The first climbs to 1 at t = 1 /
// 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 at their lowest and touch 1 where they
// end. For t = 0.5 the second applies: 0.5 - 0.54545 = -0.04545, which gives 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The elastic family shares its wave: amplitude a (at least 1, otherwise the wave
// would not reach the end value) and period p, phase-shifted so that it starts at 0.
float ElasticWave(float t, float a, float p) {
  // An amplitude between 0 and 1 would also push the asin argument past 1 and turn the result into
  // NaN.
  float amplitude = a < 1.0f ? 1.0f : a;
  // This shift makes the wave -1 at t = 1, where the sine of -asin(1 / amplitude) is -1 /
  // amplitude. InElastic negates that to arrive at 1; OutElastic feeds in 1 - t, so it sets out
  // from 1 - 1 = 0.
  float s = p / kTwoPi * std::asin(1.0f / amplitude);
  return amplitude * std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * kTwoPi / p);
}

float EvaluateInterior(Ease ease, float t, float s, float period) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Custom:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: return -ElasticWave(t, s, period > 0.0f ? period : 0.3f);
    case Ease::OutElastic: return 1.0f + ElasticWave(1.0f - t, s, period > 0.0f ? period : 0.3f);
    case Ease::InOutElastic: {
      float p = period > 0.0f ? period : 0.45f;
      // The halves meet at 0.5: at t = 0.5 both feed 1 into the wave and get -1, so this one gives
      // 0.5 and the next 1 - 0.5.
      if (t < 0.5f) return -0.5f * ElasticWave(2.0f * t, s, p);
      return 1.0f + 0.5f * ElasticWave(2.0f - 2.0f * t, s, p);
    }
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // A larger overshoot offsets the halving of each side. With the default 1.70158, k is about
      // 2.595, and t = 0.25 gives u = 0.5 and a result near -0.1.
      float k = s * 1.525f;
      if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((k + 1.0f) * u - k);
      }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a value that is none of the enumerators; it then eases linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0.0f)) return 0.0f;  // NaN included
  // The formulas alone can miss the ends: OutExpo at t = 1 would give 1 - 2^-10, about 0.999, and
  // the tween would stop short.
  if (t >= 1.0f) return 1.0f;
  return EvaluateInterior(ease, t, overshootOrAmplitude, period);
}

float EaseParams::operator()(float t) const {
  // The function gets a clamped t, but its result is passed on as it is, so a custom ease need not
  // start at 0 or end at 1. Custom without a function falls through to Evaluate and runs linearly.
  if (ease == Ease::Custom && custom && *custom) return (*custom)(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  return Evaluate(ease, t, overshootOrAmplitude, period);
}

VANTRELS_ENUM_NAMES(Ease, {{Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
                           {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
                           {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
                           {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
                           {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
                           {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
                           {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
                           {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
                           {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
                           {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
                           {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
                           {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
                           {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
                           {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
                           {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
                           {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
                           {Ease::Custom, "INTERNAL_Custom"}});

}  // namespace platform::tween
