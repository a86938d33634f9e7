/*
 * Picks an enemy's attack and the spot to deliver it from, and carries out the shots, the jetpack
 * rise and the trigger checks. The selector draws a row at Start and whenever asked, and the
 * behaviour states read the row and its attack point. For a shot, an animation event passes
 * through MultipleAttacksListener to its subscribers, and Shoot launches a copy of the missile
 * template in the background. Callbacks that use their component hold a weak reference to it and
 * do nothing once it has expired.
 */
#include "gameplay/enemies/behaviour/attack_components.h"

#include <string>

#include "framework/async/async_tools.h"
#include "gameplay/weapons_core/missiles/missiles_launcher.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

using platform::async::Task;

void AttackSetup::Reflect(platform::reflect::Reflector& r) {
  r.Field("attackType", attackType);
  r.Field("attackDistance", attackDistance);
  r.Field("damage", damage);
}

void EntityAttackSelector::Start() {
  Component::Start();
  SelectNewAttackSetup();
}

void EntityAttackSelector::SelectNewAttackSetup() {
  if (attackSetups.empty()) {
    platform::Debug::LogError("EntityAttackSelector on '" + gameObject()->name() +
                              "' has no attack setups to choose from.");
    return;
  }
  // The draw is used as an index without a further check, so the upper bound must be exclusive:
  // three rows give 0, 1 or 2. The same row may come up twice running.
  int index = platform::Random::Range(0, static_cast<int>(attackSetups.size()));
  // A copy, so later changes to the list do not alter the row in use.
  lastSelectedSetup_ = attackSetups[static_cast<size_t>(index)];
}

glm::vec3 EntityAttackSelector::GetAttackPointFor(const glm::vec3& currentPosition) const {
  // SeekingState measures the way left to this point, so a negative distance makes that way zero
  // and completes the seeking on its next Update.
  if (lastSelectedSetup_.attackDistance < 0.0f) return currentPosition;
  auto* view = entityView.TryGet();
  auto* target = view ? view->TargetViewTransform.TryGet() : nullptr;
  if (!target) return currentPosition;  // nothing to attack yet: stay
  glm::vec3 t = target->position();
  glm::vec3 b = currentPosition;
  // The ragdoll's root, when there is one, stands for the body in place of currentPosition. With
  // the target at x = 0, the root at x = 10, a row distance of 2 and 1 added, the point is x = 3.
  if (auto* ragdoll = view->Ragdoll())
    if (auto* root = ragdoll->RootRigidbody()) b = root->position();
  // Normalised is zero for a body on its target, so the point is the target's.
  return t + platform::Normalized(b - t) * (lastSelectedSetup_.attackDistance + additionalAttackDistance);
}

void EntityAttackSelector::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  // The selected row is left out, being run-time state that a draw fills.
  r.Ref("entityView", entityView);
  r.Field("attackSetups", attackSetups);
  r.Field("additionalAttackDistance", additionalAttackDistance);
}

bool MultipleAttacksListener::OnAnimationEvent(const platform::anim::AnimationEvent& event) {
  if (event.functionName != "OnAttackPerformed") return false;
  OnAttackPerformed(event.intParameter);
  return true;
}

void MultipleMissileShooter::Shoot(int missileIndex, const glm::vec3& directionPoint) {
  // ShootAsync uses the index and the template without testing them, so both are checked here
  // first. The range test must precede the anchor lookup.
  if (missileIndex < 0 || static_cast<size_t>(missileIndex) >= shootingAnchors.size() ||
      !shootingAnchors[static_cast<size_t>(missileIndex)]) {
    platform::Debug::LogError("MultipleMissileShooter on '" + gameObject()->name() + "' has no shooting anchor " +
                              std::to_string(missileIndex) + " (it has " + std::to_string(shootingAnchors.size()) +
                              "): the shot is not made.");
    return;
  }
  if (!missileTemplate) {
    platform::Debug::LogError("MultipleMissileShooter on '" + gameObject()->name() +
                              "' has no missile template: the shot is not made.");
    return;
  }
  platform::async::Forget(ShootAsync(missileIndex, directionPoint));
}

// The point is taken by value because the coroutine can outlive the caller's argument; a reference
// could dangle after the first wait.
Task<void> MultipleMissileShooter::ShootAsync(int missileIndex, glm::vec3 directionPoint) {
  glm::vec3 position = shootingAnchors[static_cast<size_t>(missileIndex)]->position();
  // The identity rotation will do, as the launcher is given its direction through the point.
  auto instance = platform::Instantiate(*missileTemplate, position, glm::quat(1, 0, 0, 0));
  auto* launcher = instance->GetComponent<Weapons::Impl::DirectMissilesLauncher>();
  if (!launcher) {
    platform::Debug::LogError("The missile template '" + missileTemplate->name() +
                              "' carries no DirectMissilesLauncher: the shot is not made.");
    platform::Object::Destroy(instance.get());
    co_return;
  }
  // A missile can still be flying when its shooter is destroyed; the hit then finds no owner and
  // deals nothing.
  std::weak_ptr<platform::Object> self = weak_from_this();
  Weapons::HitCallback onHit = [this, self](const Weapons::ReceiverHit& hit) {
    if (!self.lock()) return;
    auto* receiver = hit.Result.TryGet();
    if (!receiver) return;
    receiver->TryReceiveAttack(directHitSetup.CreateAttack(hit.Position, -hit.Normal));
  };
  Weapons::StopCallback onStop = [](const Weapons::LocatedTransform&) {};
  auto launch = launcher->ShootInPointDirection(directionPoint, onHit, onStop);
  // The launcher sits on the copy, so the copy must outlive the launch; it is kept one frame more
  // and then destroyed.
  co_await launch;
  co_await AsyncTools::NextFrame();
  platform::Object::Destroy(instance.get());
}

void MultipleMissileShooter::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("shootingAnchors", shootingAnchors);
  r.Ref("missileTemplate", missileTemplate);
  r.Field("directHitSetup", directHitSetup);
}

void JetpackRising::Awake() {
  Component::Awake();
  if (auto* view = character.TryGet()) {
    std::weak_ptr<platform::Object> self = weak_from_this();
    enabledToken_ = view->OnEnabledWith.AddListener([this, self] {
      if (self.lock()) Rise();
    });
  }
}

void JetpackRising::Rise() {
  auto* view = character.TryGet();
  if (!view) return;
  float tilt = platform::Random::Range(0.0f, maxDeltaAngle);
  float heading = platform::Random::Range(0.0f, 360.0f);
  // Read from right to left: the upright axis is tilted about x, then swung about y to the drawn
  // heading. The length stays riseHeight, so 8 units at 15 degrees give about 7.7 up and 2.1
  // sideways.
  glm::quat rotation = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0));
  glm::vec3 rise = rotation * (glm::vec3(0, 1, 0) * riseHeight);
  platform::Transform* body = view->transform();
  platform::tween::DOMove(body, body->position() + rise, riseTime).SetEase(riseEase).SetTarget(body);
}

void JetpackRising::OnDestroy() {
  // The character may be gone before this component, so it is looked up again and the listener
  // removed only while it exists.
  if (auto* view = character.TryGet(); view && enabledToken_) view->OnEnabledWith.RemoveListener(enabledToken_);
  enabledToken_ = {};
  Component::OnDestroy();
}

void JetpackRising::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("character", character);
  r.Field("riseHeight", riseHeight);
  r.Field("maxDeltaAngle", maxDeltaAngle);
  r.Field("riseTime", riseTime);
  r.Field("riseEase", riseEase);
}

void AttackingTrigger::OnTriggerEnter(platform::Collider* other) {
  // The filter exists only from StartAttack to EndAttack; outside that span, entering colliders
  // are ignored.
  if (triggerFilter && other) triggerFilter->FilterTransform(other->transform());
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::EntityAttackSelector, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::MultipleAttacksListener, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::MultipleMissileShooter, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::JetpackRising, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::AttackingTrigger, platform::Component);
