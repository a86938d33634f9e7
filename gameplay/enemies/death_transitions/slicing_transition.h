#pragma once
// DeathSlicingTransition: shows nothing and completes at once. A dead enemy is cut
// by its body-part controller; the fields are authored with the others and are not
// read here.
#include "gameplay/enemies/death_transitions/death_transition.h"
#include "gameplay/enemies/effect_states/effect_states.h"
#include "gameplay/enemies/entity_affects_target.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class DeathSlicingTransition : public DeathTransition {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  EffectStates::MaterialAsset customMainMaterial;    // may be null
  EffectStates::MaterialAsset customInsideMaterial;  // may be null

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
