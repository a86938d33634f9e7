/*
 * Applies hits and ticks to an enemy's health and publishes what got through. Damage goes to the
 * damage handler first; an accepted hit is then tested for death, stored as the last one of its
 * kind and announced to listeners. Initial attacks and ticks keep separate triggers, records and
 * events.
 */
#include "gameplay/enemies/entity_affects_target.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard {

using Fighting::Logic::InitialAttack;
using Fighting::Logic::PostAttack;

void EntityAffectsTarget::SetIsActiveTarget(bool value) {
  if (isActiveTarget == value) return;
  isActiveTarget = value;
  onAvailabilityChanged_.Invoke(value);
}

// Compares with exactly zero, so it counts on health stopping there, and it must be asked after
// the damage is applied.
bool EntityAffectsTarget::IsDeath() const { return damageHandler->CurrentHealth() == 0; }

void EntityAffectsTarget::InitialAffectWith(const InitialAttack& attack) {
  // A refused hit ends here: trigger, record and event are all left alone.
  if (!damageHandler->HandleDamage(attack.damage)) return;
  bool isDeath = IsDeath();
  InitialAttackDeathTrigger = isDeath;
  // Each accepted hit gets a new record, since the damage rules tell hits apart by pointer; two
  // equal hits still count as two. It is stored before the event so that listeners can read it.
  auto record = std::make_shared<const InitialAttack>(attack);
  LastInitialAttackTaken = {isDeath, record};
  OnInitialAttackReceived.Invoke(isDeath, *record);
}

void EntityAffectsTarget::SingleAffectWith(Fighting::Logic::Tick tick) {
  if (!damageHandler->HandleDamage(tick.damage)) return;
  bool isDeath = IsDeath();
  PostAttackDeathTrigger = isDeath;
  auto record = std::make_shared<const PostAttack>(tick.damage, tick.type);
  LastAttackTaken = {isDeath, record};
  OnAttackReceived.Invoke(isDeath, *record);
}

void EntityAffectsTarget::AffectWith(Fighting::Logic::ResolvedTick tick) { SingleAffectWith({tick.damage, tick.type}); }

void EntityAffectsTarget::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("damageHandler", damageHandler);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EntityAffectsTarget, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EnemyBodyAffectTarget, platform::Component);
