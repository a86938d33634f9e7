/*
 * Holds the links and the subscription for a reaction that fires on one damage report and then
 * detaches itself.
 */
#pragma once
// FirstHitFaceChanger: the enemy turns angry at the first damage it takes, once.
#include "gameplay/combat/damage_handler.h"
#include "gameplay/enemies/enemy_effects_view.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace NorwickGames::Brisbolt::Settings {

class FirstHitFaceChanger : public platform::Component {
 public:
  platform::Ref<Vantrels::Characters::Common::Logic::DamageHandler> handler;
  platform::Ref<Vantrels::Characters::Enemies::View::EnemyEffectsView> enemyEffectsView;

  void Reflect(platform::reflect::Reflector& r) override;
  void Start() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void OnDamageTaken();
  void Unsubscribe();

  // Holds a token from Start until the first damage or teardown. Empty means there is nothing to
  // remove, which lets Unsubscribe run more than once.
  std::optional<platform::ListenerToken> subscription_;
};

}  // namespace NorwickGames::Brisbolt::Settings
