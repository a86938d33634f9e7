#pragma once
// Makes the resolver that plays a modifier, by the modifier's affect type, each
// subscribed to the factory's updater.
#include <memory>

#include "gameplay/combat/affect_interfaces.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class AffectResolversFactory final : public IAffectResolversProvider {
 public:
  explicit AffectResolversFactory(std::weak_ptr<IResolversUpdater> resolversUpdater)
      : resolversUpdater(std::move(resolversUpdater)) {}

  // Throws TypeMappingException for an affect type no resolver plays, or for a
  // modifier whose class does not match the affect type it reports.
  std::shared_ptr<IAffectResolver> GetResolverFor(const std::shared_ptr<AttackModifier>& modifier) override;

 private:
  std::weak_ptr<IResolversUpdater> resolversUpdater;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
