/*
 * Registers the slicing transition and exposes its authored fields to reflection; no view is
 * played from here. Reflect calls the base first, so characterView is visited along with the
 * character's affect target and the two custom materials.
 */
#include "gameplay/enemies/death_transitions/slicing_transition.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

void DeathSlicingTransition::Reflect(platform::reflect::Reflector& r) {
  DeathTransition::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  r.Ref("customMainMaterial", customMainMaterial);
  r.Ref("customInsideMaterial", customInsideMaterial);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathSlicingTransition,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition);
