#pragma once
// Hitter: repeated sphere passes while enabled, for sword swings and melee strikes.
// Each enabling is one attack with its own list, so a receiver is hit once per
// attack however many passes find it. A non-piercing hitter, or any hitter meeting a
// stopping layer, switches itself off.
//
// One loop at a time: disabling and enabling again before the old pass has ended
// lets that pass deliver its hits (to the old attack's callbacks and list) and then
// ends the old loop, so two loops never hit in parallel; a stop in the old pass
// does not switch off the new attack.
#include <vector>

#include "gameplay/weapons_core/hit_records.h"
#include "gameplay/weapons_core/locators/sphere_locator.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Weapons {

class Hitter : public platform::Component {
 public:
  std::vector<platform::Ref<Locators::SphereLocator>> locators;  // "Structure"
  platform::LayerMask stoppingLayers;
  std::shared_ptr<platform::GameObject> hitFx;  // "Resources"; may be null
  bool isPiercing = false;                      // "Settings"
  bool isEnabled = false;

  void EnableHitting(HitCallback onHit = {}, StopCallback onStop = {});
  // Lets the pass under way deliver its hits, then stops.
  void DisableHitting() { isEnabled = false; }

  void OnDestroy() override { isEnabled = false; }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::async::Task<void> HittingLoop(int loop, HitCallback onHit, StopCallback onStop);
  bool Current(int loop) const { return isEnabled && loop == loop_; }
  void StopLoop(int loop);

  int loop_ = 0;
};

}  // namespace NorwickGames::Vantrels::Weapons
