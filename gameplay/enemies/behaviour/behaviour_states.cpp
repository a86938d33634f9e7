/*
 * Drives an enemy through seeking, striking, shooting and hovering, and supplies the rule that
 * tells whether it has a target. Enter clears the completed flag where a state has work to do, and
 * hands longer work to a background coroutine along with the new visit number. That coroutine and
 * its listeners compare their number with visit_, which Exit also raises, so work from an earlier
 * visit can recognise itself as stale. The row drawn on entering SeekingState is the one
 * AttackingState later reads for its clip and damage, so the two must share a selector.
 */
#include "gameplay/enemies/behaviour/behaviour_states.h"

#include <cmath>
#include <memory>

#include "framework/async/async_tools.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour {

using platform::async::Task;

void StandardEnemyState::Reflect(platform::reflect::Reflector& r) {
  State::Reflect(r);
  // The visit number is not reflected, as it has meaning only at run time.
  r.Ref("characterView", characterView);
}

// ---- idle ----

Task<void> IdleState::Enter() {
  ++visit_;
  // The slowing down runs in the background, and Enter does not wait for the speed to reach zero.
  if (auto* view = CharacterView())
    if (auto* movement = view->Movement()) platform::async::Forget(movement->ChangeMovementSpeedTo(0.0f));
  return Task<void>::CompletedTask();
}

// ---- seeking ----

Task<void> SeekingState::Enter() {
  ++visit_;
  SetIsCompleted(false);
  // The row is drawn before any Update, because the attack point depends on its distance.
  if (auto* selector = attackSelector.TryGet()) selector->SelectNewAttackSetup();
  if (auto* view = CharacterView())
    if (auto* movement = view->Movement()) platform::async::Forget(movement->Move());
  if (auto* helper = skinnedCollisionHelper.TryGet()) helper->StartUpdatingCollider();
  return Task<void>::CompletedTask();
}

void SeekingState::Update() {
  // Once the point is reached the body is no longer steered, even if the target moves off, until
  // Enter clears the flag again.
  if (IsCompleted()) return;
  auto* view = CharacterView();
  auto* selector = attackSelector.TryGet();
  if (!view || !selector) return;
  platform::Transform* body = view->transform();
  glm::vec3 p = body->position();
  glm::vec3 a = selector->GetAttackPointFor(p);
  glm::vec3 toPoint = a - p;
  // Squares are compared to spare a root: a tolerance of 0.5 means a squared distance under 0.25.
  // Height counts here, though the turn below ignores it.
  if (platform::SqrMagnitude(toPoint) < attackDistanceTolerance * attackDistanceTolerance) {
    SetIsCompleted(true);
    return;
  }
  // Both directions are flattened to x and z, so the body turns only about its upright axis.
  // Facing +z with the point towards +x gives atan2(1, 0), a turn of +90 degrees.
  glm::vec3 forward = body->forward();
  glm::vec2 from(forward.x, forward.z);
  glm::vec2 to(toPoint.x, toPoint.z);
  // Straight above or below the point there is no heading to turn to.
  if (platform::SqrMagnitude(from) < 1e-10f || platform::SqrMagnitude(to) < 1e-10f) return;
  // Signed about world up: positive turns from +z towards +x, as a rotation about y does.
  float angle = glm::degrees(std::atan2(from.y * to.x - from.x * to.y, from.x * to.x + from.y * to.y));
  auto* movement = view->Movement();
  float normalizedSpeed = movement ? movement->CurrentNormalizedSpeed() : 0.0f;
  // The turn is scaled by the present speed, so a standing enemy does not spin on the spot. At 360
  // degrees per second, a frame of 0.02 s and full speed 1, the limit is 7.2 degrees, and a wanted
  // 90 is cut to that.
  float limit = rotationSpeed * platform::Time::deltaTime() * normalizedSpeed;
  angle = platform::Clamp(angle, -limit, limit);
  if (angle != 0.0f) body->Rotate(glm::vec3(0, 1, 0), angle, platform::Transform::Space::Self);
}

Task<void> SeekingState::Exit() {
  if (auto* view = CharacterView())
    if (auto* movement = view->Movement()) platform::async::Forget(movement->Stop());
  // Also set when the state is left early, which keeps Update from steering the body afterwards.
  SetIsCompleted(true);
  return Task<void>::CompletedTask();
}

void SeekingState::Reflect(platform::reflect::Reflector& r) {
  StandardEnemyState::Reflect(r);
  r.Field("attackDistanceTolerance", attackDistanceTolerance);
  r.Ref("attackSelector", attackSelector);
  r.Field("rotationSpeed", rotationSpeed);
  r.Ref("skinnedCollisionHelper", skinnedCollisionHelper);
}

// ---- attacking ----

Task<void> AttackingState::Enter() {
  // The flag is cleared before Attack starts, so that a completion reported by Attack cannot be
  // overwritten.
  SetIsCompleted(false);
  platform::async::Forget(Attack(++visit_));
  return Task<void>::CompletedTask();
}

// Called at the end event, at the timeout and again from Exit, so one visit usually switches the
// same hitters off twice.
void AttackingState::DisableHitters() {
  for (auto& hitter : hitters)
    if (auto* h = hitter.TryGet()) h->DisableHitting();
}

void AttackingState::OnHit(const Weapons::ReceiverHit& hit) const {
  auto* receiver = hit.Result.TryGet();
  // Something without a receiver was struck, and the hit is dropped.
  if (!receiver) return;
  auto attack = attackSetup.CreateAttack(hit.Position, -hit.Normal);
  // The setup gives the kinds and the effects; the damage is the row's.
  if (auto* selector = attackSelector.TryGet(); selector && attack.InitialAttack)
    attack.InitialAttack->damage = selector->LastSelectedSetup().damage;
  // Without a selector the damage given by the setup stands.
  receiver->TryReceiveAttack(attack);
}

Task<void> AttackingState::Attack(int visit) {
  std::weak_ptr<platform::Object> self = weak_from_this();
  for (auto& hitter : hitters)
    if (auto* h = hitter.TryGet())
      h->EnableHitting([this, self](const Weapons::ReceiverHit& hit) {
        if (self.lock()) OnHit(hit);
      });
  auto* view = CharacterView();
  auto* animator = view ? view->Animator() : nullptr;
  if (!animator) co_return;
  // The attack type must be set before the trigger, since it chooses the clip that the trigger
  // starts.
  if (auto* selector = attackSelector.TryGet())
    animator->SetAttackTypeSelected(selector->LastSelectedSetup().attackType);
  animator->TriggerAttack();

  // Shared between this coroutine and the listener, so whichever ends the attack first stops the
  // other from ending it again. Shared ownership keeps the flag alive for the listener even after
  // the coroutine is finished.
  auto ended = std::make_shared<bool>(false);
  auto token = animator->AttackEndEvent.AddListener([this, self, ended, visit] {
    if (*ended || !self.lock()) return;
    *ended = true;
    // The hitters belong to the state and not to a visit, so a late event from an older visit must
    // not switch them off under the present one.
    if (visit != visit_) return;
    DisableHitters();
    SetIsCompleted(true);
  });
  // The animator may be destroyed during the waits, so a Ref is kept and looked up again at the
  // end instead of using the raw pointer.
  platform::Ref<Standard::StandardEnemyAnimator> animatorRef = view->animator;
  float waited = 0.0f;
  // Ends on the clip's event, on the timeout or on a change of visit. In the last case Exit has
  // already switched the hitters off, and only the listener is left to remove.
  while (!*ended && visit == visit_) {
    // Tested before each wait, so the attack ends at the first frame where the summed time reaches
    // the limit: about 250 frames of 0.02 s for 5 seconds.
    if (waited >= attackEndTimeout) {
      platform::Debug::LogWarning("AttackingState on '" + gameObject()->name() +
                                  "': the attack clip raised no end event; the attack is ended.");
      *ended = true;
      DisableHitters();
      SetIsCompleted(true);
      break;
    }
    co_await AsyncTools::NextFrame();
    waited += platform::Time::deltaTime();
  }
  if (auto* a = animatorRef.TryGet()) a->AttackEndEvent.RemoveListener(token);
}

Task<void> AttackingState::Exit() {
  // Raised so that the waiting Attack fails its loop test when it next wakes and removes its
  // listener.
  ++visit_;
  DisableHitters();
  SetIsCompleted(true);
  return Task<void>::CompletedTask();
}

void AttackingState::Reflect(platform::reflect::Reflector& r) {
  StandardEnemyState::Reflect(r);
  r.Ref("hitters", hitters);
  r.Ref("attackSelector", attackSelector);
  r.Field("attackSetup", attackSetup);
  r.Field("attackEndTimeout", attackEndTimeout);
}

// ---- shooting ----

Task<void> ShootingState::Enter() {
  SetIsCompleted(false);
  platform::async::Forget(Shooting(++visit_));
  return Task<void>::CompletedTask();
}

void ShootingState::RemoveListener() {
  if (auto* listener = attacksListener.TryGet(); listener && listenerToken_)
    listener->AttackEventWrapper.RemoveListener(listenerToken_);
  // Zero stands for no listener, so calling this again does nothing.
  listenerToken_ = 0;
}

Task<void> ShootingState::Shooting(int visit) {
  // The state has room for one token only; an earlier listener must go before its token is
  // overwritten, or it could no longer be removed.
  RemoveListener();
  auto* listener = attacksListener.TryGet();
  auto* view = CharacterView();
  auto* animator = view ? view->Animator() : nullptr;
  if (!listener || !animator) co_return;
  std::weak_ptr<platform::Object> self = weak_from_this();
  // The target's position is read when the event comes, so each missile of a salvo is aimed at
  // where the target is at that moment. With no shooter or target the event passes without a shot.
  listenerToken_ = listener->AttackEventWrapper.AddListener([this, self](int index) {
    if (!self.lock()) return;
    auto* shooter = multipleMissileShooter.TryGet();
    auto* v = CharacterView();
    auto* target = v ? v->TargetViewTransform.TryGet() : nullptr;
    if (shooter && target) shooter->Shoot(index, target->position());
  });
  // Triggered after the shot listener is in place, so that no shot event of the clip is missed.
  animator->TriggerAttack();

  auto ended = std::make_shared<bool>(false);
  auto token = animator->AttackEndEvent.AddListener([this, self, ended, visit] {
    if (*ended || !self.lock()) return;
    *ended = true;
    // listenerToken_ may by now belong to a later visit, whose listener an old event must not
    // remove.
    if (visit != visit_) return;
    RemoveListener();
    SetIsCompleted(true);
  });
  platform::Ref<Standard::StandardEnemyAnimator> animatorRef = view->animator;
  float waited = 0.0f;
  // The same wait as in AttackingState, except that the shot listener is what has to be taken away
  // at the end.
  while (!*ended && visit == visit_) {
    if (waited >= attackEndTimeout) {
      platform::Debug::LogWarning("ShootingState on '" + gameObject()->name() +
                                  "': the shooting clip raised no end event; the shooting is ended.");
      *ended = true;
      RemoveListener();
      SetIsCompleted(true);
      break;
    }
    co_await AsyncTools::NextFrame();
    waited += platform::Time::deltaTime();
  }
  if (auto* a = animatorRef.TryGet()) a->AttackEndEvent.RemoveListener(token);
}

// Leaving ends the visit's shooting: a listener left behind would fire missiles
// outside the state and double them on the next visit.
Task<void> ShootingState::Exit() {
  ++visit_;
  RemoveListener();
  SetIsCompleted(true);
  return Task<void>::CompletedTask();
}

void ShootingState::Reflect(platform::reflect::Reflector& r) {
  StandardEnemyState::Reflect(r);
  r.Ref("multipleMissileShooter", multipleMissileShooter);
  r.Ref("attacksListener", attacksListener);
  r.Field("attackEndTimeout", attackEndTimeout);
}

// ---- flying around ----

glm::vec3 FlyingAroundState::DrawTarget() const {
  // The offset is drawn in a box around the place where the visit began, not around the present
  // position, so repeated draws do not let the enemy drift away. The default extents give up to 1
  // unit along x and z and 0.3 in height.
  glm::vec3 offset(platform::Random::Range(-moveHalfExtents.x, moveHalfExtents.x),
                   platform::Random::Range(-moveHalfExtents.y, moveHalfExtents.y),
                   platform::Random::Range(-moveHalfExtents.z, moveHalfExtents.z));
  return initialPosition + offset;
}

Task<void> FlyingAroundState::Enter() {
  if (auto* helper = skinnedCollisionHelper.TryGet()) helper->StartUpdatingCollider();
  // Taken anew on each visit, and before Flight starts, because the first target is drawn around
  // it.
  if (auto* view = CharacterView()) initialPosition = view->transform()->position();
  SetIsCompleted(false);
  platform::async::Forget(Flight(++visit_));
  return Task<void>::CompletedTask();
}

Task<void> FlyingAroundState::Flight(int visit) {
  // Spreads the duration evenly about its setting: 2 seconds with 0.1 gives 1.8 to 2.2.
  float timeLeft = flyingDuration * platform::Random::Range(1.0f - flyingDurationRandom, 1.0f + flyingDurationRandom);
  target_ = DrawTarget();
  while (timeLeft >= 0.0f) {
    co_await AsyncTools::NextFrame();
    // A left state, or a later visit, ends this flight: a dead enemy must not be
    // carried on, and two flights must not move one body.
    if (visit != visit_) co_return;
    float dt = platform::Time::deltaTime();
    timeLeft -= dt;
    auto* view = CharacterView();
    if (!view) co_return;
    glm::vec3 position = view->transform()->position();
    // The step has a fixed length whatever the distance: a speed of 1 over 0.02 s moves 0.02
    // units.
    glm::vec3 step = platform::Normalized(target_ - position) * moveSpeed * dt;
    auto* ragdoll = view->Ragdoll();
    // The movement goes through the ragdoll's root body; without one the enemy still turns to its
    // target and the time still runs, but it is not carried along.
    if (auto* root = ragdoll ? ragdoll->RootRigidbody() : nullptr) root->MovePosition(root->position() + step);
    if (auto* target = view->TargetViewTransform.TryGet()) view->transform()->LookAt(*target);
    // The limit is a squared distance, so a new target is drawn within about 0.45 units of the old
    // one.
    if (platform::SqrMagnitude(target_ - view->transform()->position()) <= 0.2f) target_ = DrawTarget();
  }
  // Reached only when the time has run out; a flight cut off by a change of visit returns earlier
  // and leaves the flag to the newer visit or to Exit.
  SetIsCompleted(true);
}

Task<void> FlyingAroundState::Exit() {
  ++visit_;
  SetIsCompleted(true);
  return Task<void>::CompletedTask();
}

void FlyingAroundState::Reflect(platform::reflect::Reflector& r) {
  StandardEnemyState::Reflect(r);
  r.Field("flyingDuration", flyingDuration);
  r.Field("flyingDurationRandom", flyingDurationRandom);
  r.Field("moveHalfExtents", moveHalfExtents);
  r.Field("moveSpeed", moveSpeed);
  r.Ref("skinnedCollisionHelper", skinnedCollisionHelper);
}

// ---- rule ----

bool TargetSelectedRule::IsValid() {
  auto* view = entityView.TryGet();
  // A missing view counts as no target, so the rule is then valid exactly when triggerWhenSelected
  // is false.
  bool selected = view && view->TargetViewTransform.TryGet() != nullptr;
  return selected == triggerWhenSelected;
}

void TargetSelectedRule::Reflect(platform::reflect::Reflector& r) {
  Rule::Reflect(r);
  r.Ref("entityView", entityView);
  r.Field("triggerWhenSelected", triggerWhenSelected);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour

// The macro adds the namespace to T only; the base B has to be written out in full.
#define VANTRELS_BEHAVIOUR(T, B) \
  VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::T, B)
VANTRELS_BEHAVIOUR(StandardEnemyState, NorwickGames::Quenby::StateMachine::State);
VANTRELS_BEHAVIOUR(IdleState, NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::StandardEnemyState);
VANTRELS_BEHAVIOUR(SeekingState, NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::StandardEnemyState);
VANTRELS_BEHAVIOUR(AttackingState,
                   NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::StandardEnemyState);
VANTRELS_BEHAVIOUR(ShootingState, NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::StandardEnemyState);
VANTRELS_BEHAVIOUR(FlyingAroundState,
                   NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::StandardEnemyState);
// The death states have a DeadState of their own: this one goes by its full name.
VANTRELS_REGISTER_AS(NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::DeadState,
                     NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour::StandardEnemyState,
                     "NorwickGames.Vantrels.Characters.Enemies.Standard.Behaviour.DeadState");
VANTRELS_BEHAVIOUR(TargetSelectedRule, NorwickGames::Quenby::StateMachine::Rule);
