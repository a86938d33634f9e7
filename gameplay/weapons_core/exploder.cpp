/*
 * Runs one blast over a sphere query whose callback sorts each located object: a new receiver is
 * recorded and reported, anything else on a stopping layer ends the blast. Explode waits for
 * whichever comes first, the end of the query or the stop, and returns the receivers recorded by
 * then.
 */
#include "gameplay/weapons_core/exploder.h"

#include <memory>

#include "gameplay/weapons_core/effects.h"
#include "platform/async/task_completion_source.h"
#include "platform/async/when_all.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons {

VANTRELS_REGISTER(Exploder, platform::Component);

namespace {
// Shared between Explode and the query's callback, because the query can go on delivering after a
// stop has let Explode return.
struct Explosion {
  HitList hits;
  platform::async::TaskCompletionSource<std::vector<ReceiverHit>> stop;
  bool stopped = false;
};
}  // namespace

void Exploder::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("locator", locator);
  r.Field("stoppingLayers", stoppingLayers.value);
  r.Ref("explosionFx", explosionFx);
  r.Ref("hitFx", hitFx);
}

HitsTask Exploder::Explode(HitCallback onHit, StopCallback onStop) {
  Locators::SphereLocator* sphere = locator.TryGet();
  if (!sphere) {
    platform::Debug::LogError("Exploder '" + gameObject()->name() + "' has no locator: the explosion hits nothing");
    co_return std::vector<ReceiverHit>{};
  }
  Effects::Spawn(explosionFx, sphere->transform()->position(), platform::Quaternion::identity);

  auto explosion = std::make_shared<Explosion>();
  auto fx = hitFx;
  auto layers = stoppingLayers;
  auto query = sphere->LocateAllWithinSphere<platform::Transform>(
      [explosion, fx, layers, onHit, onStop](const LocatedTransform& located) {
        if (explosion->stopped) return;
        // Tried before the layer test: a receiver standing on a stopping layer is hit first and
        // does not end the blast, but its second collider there does.
        if (auto hit = explosion->hits.TryAdd(located)) {
          Effects::Spawn(fx, hit->Position, Effects::LookingAlong(hit->Normal));
          CallHit(onHit, *hit);
          return;
        }
        if (!IsOnLayers(located, layers)) return;
        explosion->stopped = true;
        Effects::Spawn(fx, located.Position, Effects::LookingAlong(located.Normal));
        CallStop(onStop, located);
        // Set last, so the stop effect and onStop have run before the result is available to the
        // waiting Explode.
        explosion->stop.TrySetResult(explosion->hits.hits());
      });
  auto stopped = explosion->stop.Task();
  co_await platform::async::WhenAny(query, stopped);
  co_return explosion->hits.hits();
}

}  // namespace NorwickGames::Vantrels::Weapons
