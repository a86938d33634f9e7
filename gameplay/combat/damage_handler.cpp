/*
 * Keeps a whole-number health value and announces its losses. A hit is capped, stored, reported
 * through OnDamageTaken and, if it emptied the health, followed by OnDeath. Awake derives the
 * starting health from the authored fields, so it has to run before damage is handled.
 */
#include "gameplay/combat/damage_handler.h"

#include <algorithm>

#include "gameplay/combat/rounding.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Common::Logic {

using Fighting::Logic::CeilToInt;

void DamageHandler::Awake() {
  Component::Awake();
  if (maxHealth == 0) ReportZeroMaximum();
  currentHealth = CeilToInt(normalizedStartHealth * static_cast<float>(maxHealth));
}

float DamageHandler::CurrentNormalizedHealth() const {
  if (maxHealth == 0) return 0.0f;
  return static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

bool DamageHandler::HandleDamage(std::int32_t damageAmount) {
  // A hit of 30 against 20 health takes 20. Zero or negative damage, or health already at 0, ends
  // at the next line, so a negative amount cannot heal.
  const std::int32_t damage = std::min(damageAmount, currentHealth);
  if (damage <= 0) return false;
  // damage <= currentHealth, so this cannot overflow.
  const std::int32_t health = currentHealth - damage;
  SetCurrentHealth(health);
  // This hit's own result decides the death, not the health read afterwards: a
  // listener of OnDamageTaken may deal the killing blow itself, and that nested
  // call raises the one OnDeath.
  if (health <= 0) OnDeath.Invoke();
  return true;
}

void DamageHandler::SetMaxHealth(std::int32_t newAmount, bool currentIsRelative) {
  // Kept because the fraction below needs the maximum that the next line overwrites.
  const std::int32_t oldMaximum = maxHealth;
  maxHealth = newAmount;
  if (newAmount == 0) ReportZeroMaximum();
  if (!currentIsRelative) return;
  if (oldMaximum == 0) {
    currentHealth = 0;
    return;
  }
  const float fraction = static_cast<float>(currentHealth) / static_cast<float>(oldMaximum);
  // Health of 50 out of 100 becomes 15 under a maximum of 30. Rounding up matters for small
  // values: 1 out of 100 under a maximum of 10 is 0.1, which becomes 1 and not 0.
  currentHealth = CeilToInt(fraction * static_cast<float>(newAmount));
}

void DamageHandler::SetCurrentHealth(std::int32_t value) {
  const std::int32_t previous = currentHealth;
  // Stored before the event, so a listener that deals more damage starts from the reduced health.
  currentHealth = value;
  if (previous != value) OnDamageTaken.Invoke(HandledDamageInfo{previous, value});
}

void DamageHandler::ReportZeroMaximum() const {
  platform::Debug::LogError("DamageHandler of " + (gameObject() ? gameObject()->name() : std::string("?")) +
                            ": the maximum health is 0, so health fractions are taken as 0.");
}

void DamageHandler::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("maxHealth", maxHealth);
  r.Field("normalizedStartHealth", normalizedStartHealth);
}

}  // namespace NorwickGames::Vantrels::Characters::Common::Logic

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Common::Logic::DamageHandler, platform::Component);
