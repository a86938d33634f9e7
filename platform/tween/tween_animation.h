#pragma once
// TweenAnimation: a tween authored on a scene object instead of written in code.
// Its fields (from a template) say what it animates on its own transform, to which
// value, how long, with which ease and loops; it makes its tween when it starts and
// plays it at once unless `autoPlay` is off, in which case it waits for DOPlay.
// Destroying the component kills its tween.
//
// Code that holds such a component plays, pauses and restarts it, or, through the
// ...ById operations, every animation of the same object that carries an id.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/ease_curve.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_types.h"

namespace platform::tween {

enum class TweenAnimationType {
  None,
  Move,           // world position to endValue
  LocalMove,      // local position to endValue
  Rotate,         // world Euler angles to endValue
  LocalRotate,    // local Euler angles to endValue
  Scale,          // local scale to endValue
  PunchPosition,  // local position punched by endValue
  PunchScale,     // local scale punched by endValue
  ShakePosition,  // local position shaken with endValue as strength
};

class TweenAnimation : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::Scale;
  glm::vec3 endValue{1.0f};
  float duration = 1.0f;
  float delay = 0.0f;
  Ease easeType = Ease::OutQuad;
  EaseCurve easeCurve;  // the ease when easeType is Custom
  int loops = 1;        // -1: without end
  LoopType loopType = LoopType::Restart;
  std::string id;
  bool isRelative = false;
  bool isFrom = false;
  bool isIndependentUpdate = false;  // real time, whatever the time scale
  bool autoPlay = true;
  bool autoKill = true;
  int vibrato = 10;         // punches and shakes
  float elasticity = 1.0f;  // punches

  // The present tween; an empty handle before Start or after it was killed.
  const Tween& tween() const { return tween_; }

  // Makes the tween from the fields now (killing a previous one). It is paused;
  // Start plays it when autoPlay is set.
  void CreateTween();
  // Plays the tween, first making it when there is none alive (it ended or was killed).
  void DOPlay();
  void DOPause();
  // From the start, making the tween afresh when there is none alive.
  void DORestart();
  void DORewind();
  void DOComplete();
  void DOKill();
  // The same on every animation of this object whose id is `animationId`.
  void DOPlayById(const std::string& animationId);
  void DOPauseById(const std::string& animationId);
  void DORestartById(const std::string& animationId);

  void Start() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }
  void Reflect(reflect::Reflector& r) override;

 private:
  template <class F>
  void ForId(const std::string& animationId, F&& action);

  Tween tween_;
};

}  // namespace platform::tween
