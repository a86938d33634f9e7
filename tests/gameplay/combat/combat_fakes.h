#pragma once
// Small fakes for the combat tests: an updater driven by hand and a target that
// records what reaches it, as a plain object or as a scene component.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/combat/affect_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace combat_test {

namespace Logic = NorwickGames::Vantrels::Fighting::Logic;

struct ManualUpdater : Logic::IResolversUpdater {
  platform::Event<float>& OnResolversUpdate() override { return update; }
  void Advance(float deltaTime) { update.Invoke(deltaTime); }
  platform::Event<float> update;
};

// What a target saw, in order.
struct TargetLog {
  std::vector<int> initialDamages;
  std::vector<Logic::Tick> ticks;
  std::function<void(const Logic::Tick&)> onTick;  // a reaction to each tick, if any
};

class RecordingTarget : public Logic::IAffectTarget {
 public:
  explicit RecordingTarget(TargetLog& log) : log_(log) {}
  platform::Event<bool>& OnAvailabilityChanged() override { return availability_; }
  bool IsActiveTarget() const override { return true; }
  void InitialAffectWith(const Logic::InitialAttack& attack) override { log_.initialDamages.push_back(attack.damage); }
  void SingleAffectWith(Logic::Tick tick) override {
    log_.ticks.push_back(tick);
    if (log_.onTick) log_.onTick(tick);
  }
  void AffectWith(Logic::ResolvedTick tick) override { SingleAffectWith({tick.damage, tick.type}); }

 private:
  TargetLog& log_;
  platform::Event<bool> availability_;
};

class TargetComponent : public platform::Component, public RecordingTarget {
 public:
  TargetComponent() : RecordingTarget(log) {}
  void SetAvailable(bool available) { OnAvailabilityChanged().Invoke(available); }
  TargetLog log;
};

}  // namespace combat_test
