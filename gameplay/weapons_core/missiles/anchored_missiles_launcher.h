#pragma once
// AnchoredMissilesLauncher: a group of missiles carried on one pivot that a tween
// moves along the line in the physics step, in step with the missiles' queries.
// The movement ends early once no missile of the group is launched any more. An
// anchored shot reports its hits only through onHit and completes with an empty
// list; missiles that have not stopped stay launched at the end of the line.
//
// Shooting again while missiles of the last shot still fly stops those first (their
// launches complete as any stop does) and launches the whole group once they are
// idle, so a missile is never launched twice and no shot fails half-way.
#include <vector>

#include "gameplay/weapons_core/missiles/missile.h"
#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

class AnchoredMissilesLauncher : public platform::Component {
 public:
  std::vector<platform::Ref<Missile>> missiles;  // "Structure"
  platform::Ref<platform::Transform> movementPivot;
  std::shared_ptr<platform::GameObject> shootFx;  // "Resources"; may be null
  float movementDistance = 5.0f;                  // "Settings"
  float movementDuration = 1.0f;
  platform::tween::Ease movementEase = platform::tween::Ease::Linear;

  HitsTask ShootInPointDirection(const glm::vec3& pointPosition, HitCallback onHit = {}, StopCallback onStop = {});
  // A coroutine: the arguments are taken by value.
  HitsTask ShootInDirection(glm::vec3 locatorDirection, HitCallback onHit = {}, StopCallback onStop = {});

  bool AnyLaunched() const;
  void OnDestroy() override { movementTween.Kill(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::tween::Tween movementTween;
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
