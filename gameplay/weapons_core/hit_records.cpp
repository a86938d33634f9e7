/*
 * Turns located objects into hits on receivers and guards the calls back to the callers. TryAdd
 * climbs from the object to its receiver and keeps one record for each, so its empty result tells
 * callers to go on to their stopping test with IsOnLayers.
 */
#include "gameplay/weapons_core/hit_records.h"

#include <algorithm>

#include "framework/utils/layer_mask_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace NorwickGames::Vantrels::Weapons {

using Fighting::Logic::AttackReceiver;

std::optional<ReceiverHit> HitList::TryAdd(const LocatedTransform& located,
                                           const platform::Ref<platform::Transform>& bulletBody) {
  // Records are delivered over several frames, so the object may have been destroyed since the
  // query found it.
  platform::Transform* object = located.Result.TryGet();
  if (!object) return std::nullopt;
  AttackReceiver* receiver = object->gameObject()->GetComponentInParent<AttackReceiver>();
  if (!receiver) return std::nullopt;
  // Compared by receiver, not by collider: an enemy with two colliders under one receiver gives a
  // record for the first and none for the second.
  bool known =
      std::any_of(hits_.begin(), hits_.end(), [&](const ReceiverHit& h) { return h.Result.raw() == receiver; });
  if (known) return std::nullopt;
  ReceiverHit hit;
  hit.Result = platform::Ref<AttackReceiver>::FromThis(receiver);
  hit.LocatedCollider = located.LocatedCollider;
  hit.Position = located.Position;
  hit.Normal = located.Normal;
  hit.BulletBody = bulletBody;
  hits_.push_back(hit);
  // Returned as a copy, so the caller's record stays valid when the list grows.
  return hit;
}

bool IsOnLayers(const LocatedTransform& located, platform::LayerMask layers) {
  // The layer is read from the collider's own object, which need not be the object in Result.
  platform::Collider* collider = located.LocatedCollider.TryGet();
  return collider && NorwickGames::Tools::LayerMaskExtensions::Contains(layers, *collider->gameObject());
}

void CallHit(const HitCallback& callback, const ReceiverHit& hit) {
  if (callback) platform::RunLoggingErrors([&] { callback(hit); });
}

void CallStop(const StopCallback& callback, const LocatedTransform& located) {
  if (callback) platform::RunLoggingErrors([&] { callback(located); });
}

}  // namespace NorwickGames::Vantrels::Weapons
