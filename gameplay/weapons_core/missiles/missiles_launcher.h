#pragma once
// Launchers that fly one missile along a straight line of `movementDistance`
// from the launcher and report its hits. A launcher is busy while its missile is
// launched.
#include "gameplay/weapons_core/missiles/missile.h"
#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

class MissilesLauncher : public platform::Component {
 public:
  platform::Ref<Missile> missile;                 // "Structure"
  std::shared_ptr<platform::GameObject> shootFx;  // "Resources"; may be null
  float movementDistance = 5.0f;

  virtual HitsTask ShootInPointDirection(const glm::vec3& pointPosition, HitCallback onHit = {},
                                         StopCallback onStop = {});
  // Fails the task, and leaves the running launch alone, when the launcher is busy.
  HitsTask ShootInDirection(const glm::vec3& direction, HitCallback onHit = {}, StopCallback onStop = {});

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  virtual void LaunchMissileToPosition(const glm::vec3& endPoint) = 0;
  virtual void OnMissileStopped(const LocatedTransform&) {}
  virtual void OnLaunchEnded() {}

 private:
  HitsTask Shoot(Missile* flying, glm::vec3 direction, HitCallback onHit, StopCallback onStop);
};

// Tweens the missile to the end of the line and stops it there.
class DirectMissilesLauncher : public MissilesLauncher {
 public:
  float movementDuration = 1.0f;  // "Resources"
  platform::tween::Ease movementEase = platform::tween::Ease::Linear;

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void LaunchMissileToPosition(const glm::vec3& endPoint) override;
  void OnLaunchEnded() override;
  // The missile reached the end of its line.
  virtual void OnMovementEnded();

  platform::tween::Tween movementTween;
};

// Destroys the missile at the end of its line instead of stopping it. The shot still
// completes then (with the hits so far), so callers waiting for it resume and
// OnLaunchEnded runs.
class DestroyableMissileLauncher : public DirectMissilesLauncher {
 protected:
  void OnMovementEnded() override;
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
