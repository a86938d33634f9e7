/*
 * Fires a group of missiles together and moves their shared pivot along a straight line. A shot
 * first kills the running movement, then waits for missiles still in flight to stop, launches the
 * group and finally tweens the pivot. The tasks of the single launches are not awaited, so hits
 * reach the caller through the callbacks alone. movementTween is shared by the shot, the carry
 * step and OnDestroy, and each of them can end the movement through it.
 */
#include "gameplay/weapons_core/missiles/anchored_missiles_launcher.h"

#include <memory>

#include "gameplay/weapons_core/effects.h"
#include "platform/async/when_all.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/to.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

VANTRELS_REGISTER(AnchoredMissilesLauncher, platform::Component);

void AnchoredMissilesLauncher::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("missiles", missiles);
  r.Ref("movementPivot", movementPivot);
  r.Ref("shootFx", shootFx);
  r.Field("movementDistance", movementDistance);
  r.Field("movementDuration", movementDuration);
  r.Field("movementEase", movementEase);
}

// Missiles that are unset or destroyed count as not launched, so an empty group gives false.
bool AnchoredMissilesLauncher::AnyLaunched() const {
  for (const auto& each : missiles)
    if (Missile* m = each.TryGet(); m && m->IsEnabled()) return true;
  return false;
}

// The point sets only the direction, not where the movement ends. From (1, 0, 0) towards (1, 0, 4)
// with a movementDistance of 5, the line runs on to (1, 0, 5).
HitsTask AnchoredMissilesLauncher::ShootInPointDirection(const glm::vec3& pointPosition, HitCallback onHit,
                                                         StopCallback onStop) {
  return ShootInDirection(pointPosition - transform()->position(), std::move(onHit), std::move(onStop));
}

HitsTask AnchoredMissilesLauncher::ShootInDirection(glm::vec3 locatorDirection, HitCallback onHit,
                                                    StopCallback onStop) {
  // Ended before the wait below, or the old movement would go on carrying the pivot while its
  // missiles stop.
  movementTween.Kill();

  std::vector<HitsTask> stops;
  for (const auto& each : missiles)
    if (Missile* m = each.TryGet(); m && m->IsEnabled()) stops.push_back(m->Stop());
  if (!stops.empty()) co_await platform::async::WhenAll(std::move(stops));

  // Read after the wait, so a launcher that moved meanwhile shoots from its present place.
  glm::vec3 origin = transform()->position();
  Effects::Spawn(shootFx, origin, Effects::LookingAlong(locatorDirection));
  glm::vec3 endPoint = origin + platform::Normalized(locatorDirection) * movementDistance;

  for (const auto& each : missiles) {
    Missile* m = each.TryGet();
    if (!m) continue;
    if (m->IsEnabled()) {
      // Launched by someone else while the old stops completed.
      platform::Debug::LogError("Anchored launcher '" + gameObject()->name() + "': missile '" +
                                m->gameObject()->name() + "' is already launched and is left out of the shot");
      continue;
    }
    // The callbacks are copied and not moved, because the next missiles in the loop need them too.
    platform::async::Forget(m->Launch(onHit, onStop));
  }

  // The line starts at the launcher, wherever the last shot left the pivot. The value is shared
  // because the getter reads back what the carry step wrote.
  auto position = std::make_shared<glm::vec3>(origin);
  // A weak handle, so a carry step that comes after the launcher is gone does nothing.
  auto self = platform::Ref<AnchoredMissilesLauncher>::FromThis(this);
  // Each physics step: carry the group, and end early once no missile flies any more.
  auto carry = [position, self](const glm::vec3& value) {
    *position = value;
    auto* launcher = self.TryGet();
    if (!launcher) return;
    if (auto* pivot = launcher->movementPivot.TryGet()) pivot->SetPosition(value);
    if (!launcher->AnyLaunched()) launcher->movementTween.Kill();
  };
  movementTween = platform::tween::To<glm::vec3>([position] { return *position; }, carry, endPoint, movementDuration)
                      .SetEase(movementEase)
                      .SetUpdate(platform::tween::UpdateType::Fixed)
                      .SetTarget(this);
  co_await movementTween.AwaitCompletion();
  co_return std::vector<ReceiverHit>{};
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
