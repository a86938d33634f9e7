/*
 * Picks the resolver class that can play a modifier, going by the affect type the modifier
 * reports, and hands it the modifier and the shared updater. The modifier is cast to the matching
 * class before the resolver is made, so a mismatch throws without creating one.
 */
#include "gameplay/combat/affect_resolvers_factory.h"

#include <stdexcept>

#include "gameplay/combat/continuous_affect_resolver.h"
#include "gameplay/combat/single_hit_resolver.h"
#include "gameplay/combat/ticking_affect_resolver.h"
#include "gameplay/combat/type_mapping_exception.h"
#include "platform/core/format.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

namespace {

[[noreturn]] void ThrowUnmapped(ModifierAffectType affectType) {
  throw TypeMappingException("Could not map AttackModifier AffectType " +
                             platform::Format("'{0} to any of existing resolvers.'", ToString(affectType)));
}

// The modifier as the class its affect type promises; a modifier that reports one
// affect type but is another class cannot be played either.
template <class M>
std::shared_ptr<M> As(const std::shared_ptr<AttackModifier>& modifier, ModifierAffectType affectType) {
  // The cast shares ownership with the caller's pointer and also accepts classes derived from M.
  auto typed = std::dynamic_pointer_cast<M>(modifier);
  if (!typed) ThrowUnmapped(affectType);
  return typed;
}

}  // namespace

std::shared_ptr<IAffectResolver> AffectResolversFactory::GetResolverFor(
    const std::shared_ptr<AttackModifier>& modifier) {
  if (!modifier) throw std::invalid_argument("A resolver was asked for no modifier.");
  const ModifierAffectType affectType = modifier->AffectType();
  // A new affect type needs its own case here, with a modifier class and a resolver to match;
  // until then it ends in the throw below.
  switch (affectType) {
    case ModifierAffectType::Continuous:
      return ContinuousAffectResolver::Create(As<ContinuousAttackModifier>(modifier, affectType), resolversUpdater);
    case ModifierAffectType::Ticking:
      return TickingAffectResolver::Create(As<TickingAttackModifier>(modifier, affectType), resolversUpdater);
    case ModifierAffectType::SingleTick:
      return SingleHitResolver::Create(As<SingleTickAttackModifier>(modifier, affectType), resolversUpdater);
  }
  // Reached when the value matches no case. ThrowUnmapped is marked noreturn, so the function
  // needs no return statement here.
  ThrowUnmapped(affectType);
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic
