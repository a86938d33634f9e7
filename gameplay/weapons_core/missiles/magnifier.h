#pragma once
// Magnifier: grows its object to `targetRadius` on every axis when it starts.
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

class Magnifier : public platform::Component {
 public:
  float increaseDuration = 0.3f;  // "Settings"
  float targetRadius = 2.0f;

  void Start() override;
  void OnDestroy() override { scaleTween.Kill(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::tween::Tween scaleTween;
};

// RandomDirectionMover: wanders its object about its place, one move after another
// to a random point within a unit of it, until the object is destroyed.
class RandomDirectionMover : public platform::Component {
 public:
  float moveDuration = 0.4f;  // "Settings"

  void StartMove();
  void OnDestroy() override { moveTween.Kill(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::tween::Tween moveTween;
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
