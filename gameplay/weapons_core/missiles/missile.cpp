/*
 * Runs a missile's flight around one shared launch record. Launch creates the record, each physics
 * step queries the locator and passes what it finds to Examine, and a hit or a stopping layer
 * leads to Stop, which completes the caller's task with the collected hits. launch_ marks the
 * missile as launched and also identifies the flight: asynchronous steps hold their own pointer
 * and compare it, so late results of an old flight do not touch a new one.
 */
#include "gameplay/weapons_core/missiles/missile.h"

#include <stdexcept>

#include "framework/async/async_tools.h"
#include "gameplay/weapons_core/effects.h"
#include "gameplay/weapons_core/locators/locators.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

VANTRELS_REGISTER(Missile, platform::Component);

void Missile::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("locator", locator);
  r.Field("stoppingLayers", stoppingLayers.value);
  r.Ref("hitFx", hitFx);
  r.Field("isPiercing", isPiercing);
  r.Field("stopAction", stopAction.calls);
}

// Throws at the call itself when a launch is still open. The returned task completes when the
// missile has stopped or is destroyed.
HitsTask Missile::Launch(HitCallback onHit, StopCallback onStop) {
  if (launch_) throw std::runtime_error("Couldn't launch missile that is already launched.");
  auto launch = std::make_shared<MissileLaunchInfo>();
  launch->OnHitAction = std::move(onHit);
  launch->OnStopAction = std::move(onStop);
  launch_ = launch;
  // Activated after launch_ is set, so code that runs on activation already finds the missile
  // launched.
  gameObject()->SetActive(true);
  return launch->CompletionSource.Task();
}

void Missile::FixedUpdate() {
  if (!launch_ || launch_->Stopping()) return;
  Locators::Locator* own = locator.TryGet();
  if (!own) return;
  auto query = own->LocateAll<platform::Transform>();
  // Kept so that RunStop can wait for the newest query before it completes the launch.
  launch_->LastUpdateTask = query;
  platform::async::Forget(FlightStep(launch_, std::move(query)));
}

// The launch is taken by value, which keeps the record alive across the await even if the missile
// lets go of it.
platform::async::Task<void> Missile::FlightStep(std::shared_ptr<MissileLaunchInfo> launch,
                                                Locators::LocatedTask<platform::Transform> query) {
  auto records = co_await query;
  if (Examining(launch)) Examine(launch, records);
}

void Missile::Examine(const std::shared_ptr<MissileLaunchInfo>& launch, const std::vector<LocatedTransform>& records) {
  auto body = platform::Ref<platform::Transform>::FromThis(transform());
  for (const auto& located : records) {
    if (!Examining(launch)) return;  // a callback stopped or relaunched the missile
    if (auto hit = launch->ShootDownResults.TryAdd(located, body)) {
      Effects::Spawn(hitFx, hit->Position, Effects::LookingAlong(hit->Normal));
      CallHit(launch->OnHitAction, *hit);
      // A piercing missile goes on to the next record without the layer test below, so a target
      // that counts as a hit does not stop it even on a stopping layer.
      if (isPiercing) continue;
      if (!Examining(launch)) return;
      CallStop(launch->OnStopAction, located);
      // The stop callback may have ended this flight and begun another; the comparison keeps the
      // new one from being stopped.
      if (launch_ == launch) platform::async::Forget(Stop());
      return;
    }
    if (IsOnLayers(located, stoppingLayers)) {
      Effects::Spawn(hitFx, located.Position, Effects::LookingAlong(located.Normal));
      CallStop(launch->OnStopAction, located);
      if (launch_ == launch) platform::async::Forget(Stop());
      return;
    }
  }
}

// Calls made while a stop is under way share its task. On an idle missile the error comes through
// the returned task, not as a throw.
HitsTask Missile::Stop() {
  if (!launch_)
    return HitsTask::FromException(
        std::make_exception_ptr(std::runtime_error("Couldn't stop missile that was not launched.")));
  if (!launch_->Stopping()) {
    auto launch = launch_;
    // Set before the stop runs, so nothing of this launch is examined from here on.
    launch->StopTask = RunStop(launch);
  }
  return launch_ ? launch_->StopTask : HitsTask::FromResult({});
}

HitsTask Missile::RunStop(std::shared_ptr<MissileLaunchInfo> launch) {
  if (launch->LastUpdateTask.IsValid()) co_await launch->LastUpdateTask;
  co_await AsyncTools::NextFrame();
  auto hits = launch->ShootDownResults.hits();
  if (launch_ != launch) co_return hits;  // destroyed meanwhile: the launch is already complete
  // An exception from the stop action is logged and goes no further, so the launch below still
  // completes.
  platform::RunLoggingErrors([&] { stopAction.Invoke(*gameObject()); });
  // Idle before the launch's waiters resume, so they may launch the missile again.
  launch_ = nullptr;
  launch->CompletionSource.TrySetResult(hits);
  co_return hits;
}

// Completes an open launch with the hits so far, so its waiters are not left hanging; neither the
// stop action nor the stop callback runs. Moving launch_ out first leaves it null before any
// waiter resumes.
void Missile::OnDestroy() {
  if (!launch_) return;
  auto launch = std::move(launch_);
  launch->CompletionSource.TrySetResult(launch->ShootDownResults.hits());
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
