#pragma once
// Plays a continuous modifier: an amount for each frame's time until its duration
// is used up. The update that uses it up gives nothing.
#include <memory>

#include "gameplay/combat/affect_resolver.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

class ContinuousAffectResolver final : public AffectResolver<ContinuousAttackModifier> {
 public:
  static std::shared_ptr<ContinuousAffectResolver> Create(std::shared_ptr<ContinuousAttackModifier> modifier,
                                                          std::weak_ptr<IResolversUpdater> updater) {
    return AffectResolver::Create<ContinuousAffectResolver>(std::move(modifier), std::move(updater));
  }

 protected:
  void OnUpdate(float deltaTime) override;

 private:
  friend class AffectResolver<ContinuousAttackModifier>;
  ContinuousAffectResolver(std::shared_ptr<ContinuousAttackModifier> modifier,
                           std::weak_ptr<IResolversUpdater> updater);

  float timeToResolveLeft = 0.0f;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
