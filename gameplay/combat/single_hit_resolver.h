#pragma once
// Plays a single-tick modifier: its tick on the first update, then resolved. So a
// single tick acts in the first active frame after the hit, never inside the hit.
#include <memory>

#include "gameplay/combat/affect_resolver.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class SingleHitResolver final : public AffectResolver<SingleTickAttackModifier> {
 public:
  static std::shared_ptr<SingleHitResolver> Create(std::shared_ptr<SingleTickAttackModifier> modifier,
                                                   std::weak_ptr<IResolversUpdater> updater) {
    return AffectResolver::Create<SingleHitResolver>(std::move(modifier), std::move(updater));
  }

 protected:
  void OnUpdate(float deltaTime) override;

 private:
  friend class AffectResolver<SingleTickAttackModifier>;
  using AffectResolver::AffectResolver;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
