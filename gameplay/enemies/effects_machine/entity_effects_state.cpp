/*
 * Gives effect states their route to the enemy's looks and describes their fields to the
 * reflector.
 */
#include "gameplay/enemies/effects_machine/entity_effects_state.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

// Null when either hop is missing, the character view or the effects view on it, so callers have
// to test the result.
View::EnemyEffectsView* EntityEffectsState::EffectsView() const {
  auto* view = CharacterView();
  return view ? view->EffectsView() : nullptr;
}

void EntityEffectsState::Reflect(platform::reflect::Reflector& r) {
  State::Reflect(r);
  r.Field("StateId", stateId);
  r.Ref("characterView", characterView);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EntityEffectsState,
                  NorwickGames::Quenby::StateMachine::State);
