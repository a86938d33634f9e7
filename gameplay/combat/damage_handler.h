#pragma once
// DamageHandler: the integer health store. Damage only ever lowers health, never
// below 0, and a handler that reached 0 takes nothing more, so OnDeath is raised
// once in its life. Only a relative SetMaxHealth raises health, by rescaling.
//
// Fractions are computed in single precision and rounded up, as content expects:
// a start of 0.3 of 10 is 3 in float (in double it would round up to 4).
// A maximum of 0 would divide by zero: the normalised health is then 0, a relative
// rescale from it gives health 0, and the content that set it is reported.
#include <cstdint>

#include "gameplay/combat/handled_damage_info.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace NorwickGames::Vantrels::Characters::Common::Logic {

class DamageHandler : public platform::Component {
 public:
  platform::Event<HandledDamageInfo> OnDamageTaken;
  platform::Event<> OnDeath;

  // Authored; read at set-up.
  std::int32_t maxHealth = 100;
  float normalizedStartHealth = 1.0f;  // 0 to 1

  std::int32_t CurrentHealth() const { return currentHealth; }
  float MaxHealth() const { return static_cast<float>(maxHealth); }
  float CurrentNormalizedHealth() const;

  // True when health was taken.
  bool HandleDamage(std::int32_t damageAmount);
  // With currentIsRelative the current health keeps its fraction of the maximum.
  // Raises no event.
  void SetMaxHealth(std::int32_t newAmount, bool currentIsRelative);

  void Awake() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }  // no Start or Update of its own

 private:
  void SetCurrentHealth(std::int32_t value);
  void ReportZeroMaximum() const;

  std::int32_t currentHealth = 0;
};

}  // namespace NorwickGames::Vantrels::Characters::Common::Logic
