/*
 * Keeps the enemy's animation state in its own fields and passes each change on to the animator
 * graph. The setters store first and send second, so the getters answer from the fields and work
 * without a TargetAnimator. Triggers are sent but not stored. In the other direction, clip events
 * arrive by function name and are raised again as attack start and end events.
 */
#include "gameplay/enemies/standard_enemy_animator.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard {

namespace {
int Hash(const char* name) { return platform::anim::Animator::StringToHash(name); }
}  // namespace

// The static local is hashed on the first call and reused afterwards, so per-frame setters do not
// hash the name again. The other parameter getters work the same way.
int StandardEnemyAnimator::NormalizedMovementSpeedParam() {
  static const int id = Hash("NormalizedMovementSpeed");
  return id;
}
int StandardEnemyAnimator::MovesSpeedMultiplierParam() {
  static const int id = Hash("MovesSpeedMultiplier");
  return id;
}
int StandardEnemyAnimator::NormalizedHealthParam() {
  static const int id = Hash("NormalizedHealth");
  return id;
}
int StandardEnemyAnimator::AttackTypeParam() {
  static const int id = Hash("AttackType");
  return id;
}
int StandardEnemyAnimator::AttackTriggerParam() {
  static const int id = Hash("AttackTrigger");
  return id;
}
int StandardEnemyAnimator::DamageTakeTriggerParam() {
  static const int id = Hash("DamageTakeTrigger");
  return id;
}
int StandardEnemyAnimator::IsElectrocutedParam() {
  static const int id = Hash("IsElectrocuted");
  return id;
}

void StandardEnemyAnimator::SetFloat(int id, float value) {
  if (TargetAnimator) TargetAnimator->SetFloat(id, value);
}

void StandardEnemyAnimator::SetNormalizedMovementSpeed(float value) {
  // The cut-off value is both kept and sent, so a caller reading the speed back sees what the
  // graph was given.
  normalizedMovementSpeed = Stored(value);
  SetFloat(NormalizedMovementSpeedParam(), normalizedMovementSpeed);
}

void StandardEnemyAnimator::SetMovesSpeedMultiplier(float value) {
  movesSpeedMultiplier = Stored(value);
  SetFloat(MovesSpeedMultiplierParam(), movesSpeedMultiplier);
}

void StandardEnemyAnimator::SetNormalizedHealth(float value) {
  normalizedHealth = Stored(value);
  SetFloat(NormalizedHealthParam(), normalizedHealth);
}

void StandardEnemyAnimator::SetAttackTypeSelected(std::int32_t value) {
  attackTypeSelected = value;
  // The type is an integer here but a float parameter in the graph, hence the cast.
  SetFloat(AttackTypeParam(), static_cast<float>(value));
}

void StandardEnemyAnimator::SetIsElectrocuted(bool value) {
  isElectrocuted = value;
  if (TargetAnimator) TargetAnimator->SetBool(IsElectrocutedParam(), value);
}

void StandardEnemyAnimator::TriggerAttack(std::int32_t attackTypeInt) {
  // The type goes in before the trigger, so the graph already holds the right attack when it
  // reacts.
  SetAttackTypeSelected(attackTypeInt);
  TriggerAttack();
}

void StandardEnemyAnimator::TriggerAttack() {
  if (TargetAnimator) TargetAnimator->SetTrigger(AttackTriggerParam());
}

void StandardEnemyAnimator::TriggerDamageTake() {
  if (TargetAnimator) TargetAnimator->SetTrigger(DamageTakeTriggerParam());
}

// Returns true only for the two names handled here; false tells the caller that the event was not
// taken.
bool StandardEnemyAnimator::OnAnimationEvent(const platform::anim::AnimationEvent& event) {
  if (event.functionName == "OnAttackStarted") {
    OnAttackStarted();
    return true;
  }
  if (event.functionName == "OnAttackEnded") {
    OnAttackEnded();
    return true;
  }
  return false;
}

void StandardEnemyAnimator::Reflect(platform::reflect::Reflector& r) {
  AnimatorController::Reflect(r);
  // The fields are exposed directly, so a value written through the reflector bypasses the
  // setters, their cut-off and the send to the animator.
  r.Field("normalizedMovementSpeed", normalizedMovementSpeed);
  r.Field("movesSpeedMultiplier", movesSpeedMultiplier);
  r.Field("normalizedHealth", normalizedHealth);
  r.Field("attackTypeSelected", attackTypeSelected);
  r.Field("isElectrocuted", isElectrocuted);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::StandardEnemyAnimator,
                  NorwickGames::Quenby::Player::AnimatorController);
