/*
 * Repeats sphere passes for one attack at a time. EnableHitting numbers a new loop and starts it;
 * each pass waits for all locators, then handles their finds in locator order. The loop ends when
 * hitting is disabled, a newer loop exists, or a hit or stopping layer ends the attack.
 */
#include "gameplay/weapons_core/hitter.h"

#include "framework/async/async_tools.h"
#include "gameplay/weapons_core/effects.h"
#include "platform/async/when_all.h"
#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons {

VANTRELS_REGISTER(Hitter, platform::Component);

void Hitter::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("locators", locators);
  r.Field("stoppingLayers", stoppingLayers.value);
  r.Ref("hitFx", hitFx);
  r.Field("isPiercing", isPiercing);
  r.Field("isEnabled", isEnabled);
}

void Hitter::EnableHitting(HitCallback onHit, StopCallback onStop) {
  isEnabled = true;
  // The new number makes an older loop fail its Current check after its pass, even though
  // isEnabled is true again.
  platform::async::Forget(HittingLoop(++loop_, std::move(onHit), std::move(onStop)));
}

void Hitter::StopLoop(int loop) {
  if (loop == loop_) isEnabled = false;
}

platform::async::Task<void> Hitter::HittingLoop(int loop, HitCallback onHit, StopCallback onStop) {
  // Lives outside the passes, so a receiver found in several of them is hit once.
  HitList hits;
  while (Current(loop)) {
    std::vector<Locators::LocatedTask<platform::Transform>> queries;
    for (auto& each : locators)
      if (auto* sphere = each.TryGet()) queries.push_back(sphere->LocateAllWithinSphere<platform::Transform>());
    auto passes = co_await platform::async::WhenAll(std::move(queries));

    for (const auto& pass : passes) {
      for (const auto& located : pass) {
        if (auto hit = hits.TryAdd(located)) {
          Effects::Spawn(hitFx, hit->Position, platform::Quaternion::identity);
          CallHit(onHit, *hit);
          // Skips the layer test for a new hit, so a piercing attack goes on through a receiver
          // that is itself on a stopping layer.
          if (isPiercing) continue;
          // Switched off before onStop runs, so a callback that calls EnableHitting starts an
          // attack that stays enabled.
          StopLoop(loop);
          CallStop(onStop, located);
          co_return;
        }
        if (IsOnLayers(located, stoppingLayers)) {
          Effects::Spawn(hitFx, located.Position, platform::Quaternion::identity);
          StopLoop(loop);
          CallStop(onStop, located);
          co_return;
        }
      }
    }
    // Queries that locate nothing complete at once; without this wait the loop would spin within a
    // single frame.
    co_await AsyncTools::NextFrame();
  }
}

}  // namespace NorwickGames::Vantrels::Weapons
