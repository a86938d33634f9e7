/*
 * Puts an enemy's looks and movement speed back to normal through its character view, all within
 * one call, and returns a finished task so the transition has nothing to wait for.
 */
#include "gameplay/enemies/effects_machine/effect_resetting_transition.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

platform::async::Task<void> EffectResettingTransition::PerformSequentialTransitionView() {
  if (auto* view = characterView.TryGet()) {
    if (auto* effects = view->EffectsView()) {
      effects->RemoveAllParticles();
      // Materials are reached through the effects view, so without one they stay as they are; the
      // speed below is still reset.
      if (auto* materials = effects->MaterialsController.TryGet()) materials->ReturnInitialMainMaterials();
    }
    if (auto* movement = view->Movement()) movement->InstantChangeMovesSpeedMultiplierTo(1.0f);
  }
  return platform::async::Task<void>::CompletedTask();
}

void EffectResettingTransition::Reflect(platform::reflect::Reflector& r) {
  FromToTransition::Reflect(r);
  r.Ref("characterView", characterView);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EffectResettingTransition,
                  NorwickGames::Quenby::StateMachine::FromToTransition);
