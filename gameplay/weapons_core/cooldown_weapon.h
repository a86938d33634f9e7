#pragma once
// CooldownWeapon: the base of weapons that rest for `cooldownDuration` seconds after
// an attack. The countdown is a frame-stepped routine on the weapon's own object and
// is reported on the signal bus as WeaponCooldownUpdated: 1 at once, a falling value
// every frame, then exactly 0 when the weapon is ready again.
//
// One countdown at a time: starting a cooldown during another replaces it, so the
// HUD never sees two interleaved sequences and the weapon is not ready while any
// countdown runs.
//
// The routine halts with the object (a swapped-out weapon is deactivated). The time
// away still counts: when the weapon is enabled again the countdown goes on from
// what is left of it in game time, or ends at once when that has run out. So a
// weapon never stays on cooldown for ever, and swapping weapons never skips one.
#include <memory>

#include "gameplay/weapons_core/weapon_contract.h"
#include "platform/async/routine.h"
#include "platform/core/component.h"

namespace platform::di {
class SignalBus;
}
namespace NorwickGames::Vantrels::Sounds {
class VantrelsSounds;
}

namespace NorwickGames::Vantrels::Weapons {

class CooldownWeapon : public platform::Component, public virtual Fighting::Logic::IWeapon {
 public:
  static constexpr float FloatTolerance = 0.0001f;

  std::shared_ptr<platform::di::SignalBus> SignalBus;  // injected
  // Injected for the weapons that play their attack sounds; the base plays none.
  std::shared_ptr<Sounds::VantrelsSounds> Sounds;
  float cooldownDuration = 2.0f;  // "Use settings"

  bool IsOnCooldown() const override { return isOnCooldown_; }

  // Fire and forget: the first value (1) is reported before it returns.
  void StartCooldown();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::async::Routine Countdown(int generation, float firstValue);
  void RunCountdown(float firstValue);
  void Report(float normalizedValue);
  void Finish();

  bool isOnCooldown_ = false;
  // Bumped by every start, halt and resume: a routine of an older generation ends quietly.
  int generation_ = 0;
  float overall_ = 0.0f;
  float remaining_ = 0.0f;
  bool halted_ = false;
  double haltedAt_ = 0.0;
  bool reportedMissingBus_ = false;
};

}  // namespace NorwickGames::Vantrels::Weapons
