#pragma once
// MissileLaunchInfo: one launch of a missile, from Launch until its stop completes.
#include <vector>

#include "gameplay/weapons_core/hit_records.h"
#include "gameplay/weapons_core/locators/delivery.h"
#include "platform/async/task_completion_source.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

struct MissileLaunchInfo {
  platform::async::TaskCompletionSource<std::vector<ReceiverHit>> CompletionSource;
  HitCallback OnHitAction;
  StopCallback OnStopAction;
  HitList ShootDownResults;  // the receivers hit in this launch
  // The latest physics step's query; empty before the first step.
  Locators::LocatedTask<platform::Transform> LastUpdateTask;
  // The stop under way, shared by every Stop call so the launch completes once.
  HitsTask StopTask;
  bool Stopping() const { return StopTask.IsValid(); }
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
