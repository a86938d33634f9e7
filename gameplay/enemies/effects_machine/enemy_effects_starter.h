#pragma once
// EnemyEffectsStarter: turns every initial attack that took health into a request
// for an effect state, chosen by the settings' tables (the lethal table for the
// hit that kills, the other for the rest) and let through only when the change is
// allowed both from the current state and from the one already queued. Ticks of
// running effects never request a state, not even the tick that kills.
//
// A request that finds no row, names no available state or is refused is dropped
// without a word: that is the normal fate of most hits.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/body/body_parts_controller.h"
#include "gameplay/enemies/effects_machine/effect_machine_settings.h"
#include "gameplay/enemies/effects_machine/effects_machine.h"
#include "gameplay/enemies/entity_affects_target.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class EnemyEffectsStarter : public platform::Component, public IEffectStateStarter {
 public:
  platform::Ref<EntityAffectsTarget> affectsTarget;
  platform::Ref<EffectsMachine> effectsMachine;
  std::vector<platform::Ref<EntityEffectsState>> availableEffects;
  std::shared_ptr<EnemyEffectMachineSettings> settings;

  // True when the state was queued.
  bool TryFireEffectState(const std::string& effectStateId, bool fireUnsafe) override;

  void RouteInitialAttack(bool isDeath, const Fighting::Logic::IAttackInfo& attackInfo);
  void HandleLethalAttack(const Fighting::Logic::IAttackInfo& attackInfo);
  void HandleInitialNonLethalAttack(const Fighting::Logic::IAttackInfo& attackInfo);
  void RoutePostAttack(bool isDeath, const Fighting::Logic::IAttackInfo& attackInfo);
  void HandleNonLethalPostAttack(const Fighting::Logic::IAttackInfo& attackInfo);

  void Awake() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void RequestFromCurrent(const std::string& effectStateId);

  platform::ListenerToken initialToken_;
  platform::ListenerToken postToken_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
