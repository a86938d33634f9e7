/*
 * Runs a weapon's cooldown as a coroutine that reports the fraction left. Starting and resuming
 * both go through RunCountdown, and a countdown that runs out ends in Finish. The generation
 * number ties them together: whoever takes over the countdown bumps it, and the older coroutine
 * leaves at its next check. Disabling stores the moment of the halt, from which enabling works out
 * the time spent away.
 */
#include "gameplay/weapons_core/cooldown_weapon.h"

#include "gameplay/toolkit/sounds/vantrels_sounds.h"
#include "gameplay/weapons_core/weapon_cooldown_updated.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons {

VANTRELS_REGISTER(CooldownWeapon, platform::Component);

void CooldownWeapon::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(SignalBus);
  r.InjectOptional(Sounds);
  r.Field("cooldownDuration", cooldownDuration);
}

void CooldownWeapon::StartCooldown() {
  isOnCooldown_ = true;
  halted_ = false;
  // Kept apart from the setting, so changing cooldownDuration during a countdown does not shift
  // the reported fractions.
  overall_ = cooldownDuration;
  remaining_ = cooldownDuration;
  RunCountdown(1.0f);
}

void CooldownWeapon::RunCountdown(float firstValue) {
  ++generation_;
  if (gameObject()->activeInHierarchy()) {
    StartCoroutine(Countdown(generation_, firstValue));
    return;
  }
  // Started while the weapon is put away: report the start and count the time
  // away from now, as a halted countdown does.
  Report(firstValue);
  halted_ = true;
  haltedAt_ = platform::Time::timeAsDouble();
}

platform::async::Routine CooldownWeapon::Countdown(int generation, float firstValue) {
  Report(firstValue);
  // A listener may have started a new cooldown or disabled the weapon during the report; going on
  // would overwrite that newer state.
  if (generation != generation_) co_return;
  // Tested after each report, the first included: a zero duration never divides 0 by 0.
  while (remaining_ > FloatTolerance) {
    co_await platform::async::NextFrame{};
    if (generation != generation_) co_return;
    // With 2 seconds and frames of 0.5 the reports are 1, 0.75, 0.5, 0.25 and 0; Finish then sends
    // the closing 0, at which the weapon is ready.
    remaining_ = platform::Clamp(remaining_ - platform::Time::deltaTime(), 0.0f, overall_);
    Report(remaining_ / overall_);
    if (generation != generation_) co_return;
  }
  Finish();
}

void CooldownWeapon::Finish() {
  ++generation_;
  // Cleared before the report, so a listener told 0 finds the weapon ready and may start the next
  // cooldown at once.
  isOnCooldown_ = false;
  halted_ = false;
  Report(0.0f);
}

void CooldownWeapon::OnDisable() {
  if (!isOnCooldown_ || halted_) return;
  ++generation_;
  halted_ = true;
  haltedAt_ = platform::Time::timeAsDouble();
}

void CooldownWeapon::OnEnable() {
  if (!isOnCooldown_ || !halted_) return;
  halted_ = false;
  // Subtracted as doubles, since a float loses fine steps once game time is large. With 1.5 of 2
  // seconds left, 1 second away resumes at 0.25, while 3 seconds away finish at once.
  float away = static_cast<float>(platform::Time::timeAsDouble() - haltedAt_);
  remaining_ = platform::Clamp(remaining_ - away, 0.0f, overall_);
  if (remaining_ <= FloatTolerance) {
    Finish();
    return;
  }
  RunCountdown(remaining_ / overall_);
}

void CooldownWeapon::Report(float normalizedValue) {
  if (!SignalBus) {
    // Logged once per weapon, not every frame; the countdown itself runs on without a bus.
    if (!reportedMissingBus_)
      platform::Debug::LogError("CooldownWeapon '" + gameObject()->name() +
                                "' has no signal bus: its cooldown is not reported");
    reportedMissingBus_ = true;
    return;
  }
  SignalBus->Fire(Fighting::Logic::WeaponCooldownUpdated{Type(), normalizedValue});
}

}  // namespace NorwickGames::Vantrels::Weapons
