#pragma once
// The weapon contract that the arsenal and the hands states talk to.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/weapons_core/weapon_type.h"
#include "platform/async/task.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

// The player's hands rig; the weapons take anchors, animator and effects from it.
// Only passed through here, so a declaration is enough.
namespace NorwickGames::Vantrels::Player {
class CharacterHandsView;
}

namespace NorwickGames::Vantrels::Fighting::Logic {

class IWeapon {
 public:
  virtual ~IWeapon() = default;
  virtual std::string Id() const = 0;
  virtual WeaponType Type() const = 0;
  virtual bool IsOnCooldown() const = 0;
};

// A weapon fired from the hands towards the world point the player tapped.
class IPlayerWeapon : public virtual IWeapon {
 public:
  virtual platform::async::Task<void> PerformHandsDirectionAttack(glm::vec3 directionPoint,
                                                                  Player::CharacterHandsView& handsView) = 0;
};

// A weapon that strikes chosen targets instead of a tapped direction.
class IPlayerIndirectWeapon : public virtual IWeapon {
 public:
  virtual platform::async::Task<void> PerformAttackOnTargets(std::vector<platform::Ref<platform::Transform>> targets,
                                                             Player::CharacterHandsView& handsView) = 0;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
