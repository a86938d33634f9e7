#pragma once
// What the hit components share: the records they hand to callers, the callbacks,
// and the one rule of every explosion, shot, hitting and launch: a located object
// counts through the nearest AttackReceiver on it or its ancestors, and each
// receiver is hit at most once per operation.
#include <functional>
#include <optional>
#include <vector>

#include "gameplay/combat/attack_receiver.h"
#include "gameplay/weapons_core/locators/locator_result.h"
#include "platform/async/task.h"
#include "platform/physics/layer_mask.h"

namespace NorwickGames::Vantrels::Weapons {

using ReceiverHit = Locators::LocatorResult<Fighting::Logic::AttackReceiver>;
using LocatedTransform = Locators::LocatorResult<platform::Transform>;
using HitCallback = std::function<void(const ReceiverHit&)>;
using StopCallback = std::function<void(const LocatedTransform&)>;
using HitsTask = platform::async::Task<std::vector<ReceiverHit>>;

class HitList {
 public:
  // The new record when the located object has a receiver not hit yet (appended to
  // the list); none for an object without one, a receiver already hit, or an object gone.
  std::optional<ReceiverHit> TryAdd(const LocatedTransform& located,
                                    const platform::Ref<platform::Transform>& bulletBody = {});
  const std::vector<ReceiverHit>& hits() const { return hits_; }

 private:
  std::vector<ReceiverHit> hits_;
};

// Whether the located collider's object lies on one of the layers.
bool IsOnLayers(const LocatedTransform& located, platform::LayerMask layers);

// Callbacks are the callers' code: an absent one is skipped, and what one throws is
// logged without ending the operation that called it.
void CallHit(const HitCallback& callback, const ReceiverHit& hit);
void CallStop(const StopCallback& callback, const LocatedTransform& located);

}  // namespace NorwickGames::Vantrels::Weapons
