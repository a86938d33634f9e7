#pragma once
// IndirectWeapon: the base of weapons without a cooldown (the meteor rain strikes
// the targets it is given); it is never on cooldown.
#include <memory>

#include "gameplay/weapons_core/weapon_contract.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Sounds {
class VantrelsSounds;
}

namespace NorwickGames::Vantrels::Weapons {

class IndirectWeapon : public platform::Component, public virtual Fighting::Logic::IWeapon {
 public:
  std::shared_ptr<Sounds::VantrelsSounds> Sounds;  // injected

  bool IsOnCooldown() const override { return false; }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Weapons
