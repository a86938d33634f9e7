/*
 * Casts once from the anchor and turns the records it delivers into hits, effects and callbacks.
 * One shared Shot object holds the hits and the completion, and the query's callbacks keep it
 * alive after the shooting method has returned. The returned task completes at the first stop, or
 * when the query ends without one; whichever comes first sets the result, and the later attempt
 * changes nothing.
 */
#include "gameplay/weapons_core/shooter.h"

#include <memory>

#include "gameplay/weapons_core/effects.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons {

VANTRELS_REGISTER(Shooter, platform::Component);

namespace {
struct Shot {
  HitList hits;
  platform::async::TaskCompletionSource<std::vector<ReceiverHit>> completion;
  bool stopped = false;

  void End() {
    stopped = true;
    completion.TrySetResult(hits.hits());
  }
};
}  // namespace

void Shooter::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("shootAnchor", shootAnchor);
  r.Ref("locator", locator);
  r.Field("stoppingLayers", stoppingLayers.value);
  r.Ref("shootFx", shootFx);
  r.Ref("hitFx", hitFx);
  r.Field("isPiercing", isPiercing);
}

// The flag lets the check run once per shooter, from Start or from the first shot, whichever comes
// first.
void Shooter::ReportMissingTemplates() {
  if (checkedTemplates_) return;
  checkedTemplates_ = true;
  const std::string name = gameObject()->name();
  if (!shootFx)
    platform::Debug::LogError("Shooter '" + name + "' has no shoot effect template (shootFx): its shots show none");
  if (!hitFx)
    platform::Debug::LogError("Shooter '" + name + "' has no hit effect template (hitFx): its hits show none");
}

glm::vec3 Shooter::AnchorPosition() const {
  platform::Transform* anchor = shootAnchor.TryGet();
  return (anchor ? anchor : transform())->position();
}

HitsTask Shooter::ShootInPointDirection(const glm::vec3& pointPosition, HitCallback onHit, StopCallback onStop) {
  return ShootInDirection(pointPosition - AnchorPosition(), std::move(onHit), std::move(onStop));
}

HitsTask Shooter::ShootInDirection(const glm::vec3& locatorDirection, HitCallback onHit, StopCallback onStop) {
  ReportMissingTemplates();  // a shot in the frame the shooter was made comes before its Start
  Effects::Spawn(shootFx, AnchorPosition(), Effects::LookingAlong(locatorDirection));

  Locators::CastLocator* cast = locator.TryGet();
  if (!cast) {
    platform::Debug::LogError("Shooter '" + gameObject()->name() + "' has no locator: the shot hits nothing");
    // A shot without a locator completes with an empty list, not a failed task, and neither
    // callback runs.
    return HitsTask::FromResult({});
  }
  auto shot = std::make_shared<Shot>();
  // Copied at the moment of firing, so records that arrive later do not read the shooter's fields.
  auto fx = hitFx;
  auto layers = stoppingLayers;
  bool piercing = isPiercing;
  auto query = cast->LocateInDirection<platform::Transform>(
      locatorDirection, [shot, fx, layers, piercing, onHit, onStop](const LocatedTransform& located) {
        // Given receivers A and B, a wall on a stopping layer and then receiver C, a piercing shot
        // reports A and B and ignores C, while a non-piercing one reports A alone.
        if (shot->stopped) return;
        if (auto hit = shot->hits.TryAdd(located)) {
          Effects::Spawn(fx, hit->Position, platform::Quaternion::identity);
          CallHit(onHit, *hit);
          if (piercing) return;
          // Set before the stop callback runs, so a record delivered while it runs is ignored.
          shot->stopped = true;
          CallStop(onStop, located);
          shot->End();
          return;
        }
        if (!IsOnLayers(located, layers)) return;
        shot->stopped = true;
        Effects::Spawn(fx, located.Position, Effects::LookingAlong(located.Normal));
        CallStop(onStop, located);
        shot->End();
      });
  // Everything delivered without a stop: the hits gathered so far.
  query.OnCompleted([shot] { shot->completion.TrySetResult(shot->hits.hits()); });
  return shot->completion.Task();
}

}  // namespace NorwickGames::Vantrels::Weapons
