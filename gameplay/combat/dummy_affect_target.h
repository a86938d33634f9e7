#pragma once
// DummyAffectTarget: a target that only logs what it receives, for trying weapons
// on a dummy. Available from its start, always active.
#include "gameplay/combat/affect_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace NorwickGames::Vantrels::Fighting::View {

class DummyAffectTarget : public platform::Component, public Logic::IAffectTarget {
 public:
  platform::Event<bool>& OnAvailabilityChanged() override { return onAvailabilityChanged_; }
  bool IsActiveTarget() const override { return true; }
  void InitialAffectWith(const Logic::InitialAttack& attack) override;
  void SingleAffectWith(Logic::Tick tick) override;
  void AffectWith(Logic::ResolvedTick tick) override;

  void Start() override;

 private:
  platform::Event<bool> onAvailabilityChanged_;
};

}  // namespace NorwickGames::Vantrels::Fighting::View
