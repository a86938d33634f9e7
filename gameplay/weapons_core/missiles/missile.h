#pragma once
// Missile: while launched, queries its locator on every physics step and turns what
// it finds into hits, each receiver once per launch. A non-piercing missile stops at
// its first receiver; any missile stops at a stopping layer. A stop completes one
// frame after the last query it waits for.
//
// A stop asked for while one is under way (a launcher's end of line in the frame
// after a hit) joins it: the launch completes once and the stop action runs once.
// A stop before the first physics step has no query to wait for and takes its frame.
// A missile destroyed while launched completes its launch with the hits so far, so
// whoever waits for it resumes (its stop action does not run).
#include <memory>

#include "gameplay/weapons_core/hit_records.h"
#include "gameplay/weapons_core/locators/locator.h"
#include "gameplay/weapons_core/missiles/missile_launch_info.h"
#include "gameplay/weapons_core/missiles/stop_action.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

class Missile : public platform::Component {
 public:
  platform::Ref<Locators::Locator> locator;  // "Structure"; on the missile's own object
  platform::LayerMask stoppingLayers;
  std::shared_ptr<platform::GameObject> hitFx;  // "Resources"; may be null
  bool isPiercing = false;                      // "Settings"
  StopAction stopAction;

  // Completes with the hits when the missile stops. Throws when already launched.
  HitsTask Launch(HitCallback onHit = {}, StopCallback onStop = {});
  // A copy of the hits once stopped; a failed task for a missile not launched.
  HitsTask Stop();
  bool IsEnabled() const { return launch_ != nullptr; }
  bool IsStopping() const { return launch_ && launch_->Stopping(); }

  void FixedUpdate() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  platform::async::Task<void> FlightStep(std::shared_ptr<MissileLaunchInfo> launch,
                                         Locators::LocatedTask<platform::Transform> query);
  void Examine(const std::shared_ptr<MissileLaunchInfo>& launch, const std::vector<LocatedTransform>& records);
  bool Examining(const std::shared_ptr<MissileLaunchInfo>& launch) const {
    return launch_ == launch && !launch->Stopping();
  }
  HitsTask RunStop(std::shared_ptr<MissileLaunchInfo> launch);

  std::shared_ptr<MissileLaunchInfo> launch_;
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
