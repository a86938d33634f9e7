#pragma once
// DeathTransition: what the behaviour machine's death transitions share. Each is an
// any-state transition that plays its own death visual in its sequential view,
// between the exit of the behaviour state and the entry of its end state; the rest
// of the switch is the toolkit's.
//
// The visuals that outlive their view (tweens) end by hiding the enemy's object;
// they target the enemy's transform, so a level unload that destroys the enemy
// stops them without a trace. The views that wait check after each wait that the
// transition and the enemy are still there.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/body/effects.h"
#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/toolkit/state_machine/any_state_transition.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using PooledParticles = std::shared_ptr<Effects::DespawnParticles>;

class DeathTransition : public Quenby::StateMachine::AnyStateTransition {
 public:
  platform::Ref<View::EnemyCharacterView> characterView;

  View::EnemyCharacterView* CharacterView() const { return characterView.TryGet(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  // The transition's name in the log.
  std::string Name() const;
  // The enemy, or null with an error: a death view without its enemy shows nothing.
  View::EnemyCharacterView* RequireView() const;
  // Takes `fx` from its pool at the pose; an unset template is an authoring error.
  void SpawnPooled(const PooledParticles& fx, const char* field, const glm::vec3& position,
                   const glm::quat& rotation) const;
  // Hides the enemy's object, when it is still there.
  void DeactivateEnemy() const;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
