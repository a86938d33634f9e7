/*
 * Decides which kind of death a transition may answer to. The two attack rules read a trigger flag
 * and the last attack kept on the target, and differ in which pair they read: initial or post
 * attack. The last rule covers an enemy that is inactive although neither attack was marked as its
 * death. Triggers live on the target, so rules that watch the same target share them.
 */
#include "gameplay/enemies/death_transitions/death_rules.h"

#include <algorithm>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using Fighting::Logic::AttackModifierType;

// An empty list accepts nothing, so filtering switched on with no types listed rejects each
// attack.
bool DeathRule::Accepts(AttackModifierType type) const {
  return std::find(validModifierTypes.begin(), validModifierTypes.end(), type) != validModifierTypes.end();
}

// Looks at the trigger without clearing it; CheckDeathTrigger is the one that uses it up.
bool DeathRule::TriggerSet() const {
  bool* trigger = Trigger();
  return trigger && *trigger;
}

// Reading a set trigger clears it, so one death is answered once: the first call returns true and
// the next false until it is set again. Without a target there is no flag, and the answer is
// false.
bool DeathRule::CheckDeathTrigger() {
  bool* trigger = Trigger();
  if (!trigger || !*trigger) return false;
  *trigger = false;
  return true;
}

void DeathRule::Reflect(platform::reflect::Reflector& r) {
  Rule::Reflect(r);
  r.Ref("affectsTarget", affectsTarget);
  r.Field("filterByModifiers", filterByModifiers);
  r.Field("validModifierTypes", validModifierTypes);
}

// With the filter off this passes even when there is no target or attack. With it on, both are
// needed.
bool InitialAttackDeathRule::ValidateDamageType() const {
  if (!filterByModifiers) return true;
  auto* target = affectsTarget.TryGet();
  if (!target) return false;
  const auto& last = target->LastInitialAttackTaken;
  if (!last.attack) return false;
  // One accepted type is enough: an attack with two types passes if either is in the list. An
  // attack with no types fails.
  return std::any_of(last.attack->Types.begin(), last.attack->Types.end(),
                     [this](AttackModifierType type) { return Accepts(type); });
}

bool* InitialAttackDeathRule::Trigger() const {
  auto* target = affectsTarget.TryGet();
  return target ? &target->InitialAttackDeathTrigger : nullptr;
}

// Same order of checks as for the initial attack, but this attack carries a single type, so it is
// one lookup.
bool PostAttackDeathRule::ValidateDamageType() const {
  if (!filterByModifiers) return true;
  auto* target = affectsTarget.TryGet();
  if (!target) return false;
  const auto& last = target->LastAttackTaken;
  return last.attack && Accepts(last.attack->Type);
}

bool* PostAttackDeathRule::Trigger() const {
  auto* target = affectsTarget.TryGet();
  return target ? &target->PostAttackDeathTrigger : nullptr;
}

// The view must exist and be inactive. A missing target counts as unreported, since nothing can
// have recorded the death; otherwise neither last attack may be marked as one.
bool UnreportedDeathRule::Holds() {
  if (used_) return false;
  auto* view = characterView.TryGet();
  if (!view || view->IsActive()) return false;
  auto* target = affectsTarget.TryGet();
  return !target || (!target->LastInitialAttackTaken.isDeath && !target->LastAttackTaken.isDeath);
}

// Holds changes nothing and can be asked repeatedly, while a true answer from here also calls
// Consume. Use Holds to look without spending the rule.
bool UnreportedDeathRule::IsValid() {
  if (!Holds()) return false;
  Consume();
  return true;
}

// Starts from Rule and not from DeathRule, so this rule has no modifier filter to set, and its own
// affectsTarget has to be listed here.
void UnreportedDeathRule::Reflect(platform::reflect::Reflector& r) {
  Rule::Reflect(r);
  r.Ref("affectsTarget", affectsTarget);
  r.Ref("characterView", characterView);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathRule,
                  NorwickGames::Quenby::StateMachine::Rule);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::InitialAttackDeathRule,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathRule);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::PostAttackDeathRule,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathRule);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::UnreportedDeathRule,
                  NorwickGames::Quenby::StateMachine::Rule);
