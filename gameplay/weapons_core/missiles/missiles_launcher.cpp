/*
 * Flies one missile per shot: the direction becomes an end point on a straight line, the missile
 * is launched so that it starts collecting hits, and the subclass moves it there. The shot's task
 * waits for the launch to complete, whether by a hit or at the end of the line, then lets the
 * subclass clean up before it returns the hits. A missing or busy missile gives a failed task
 * rather than an exception from the call.
 */
#include "gameplay/weapons_core/missiles/missiles_launcher.h"

#include <stdexcept>

#include "gameplay/weapons_core/effects.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

VANTRELS_REGISTER(MissilesLauncher, platform::Component);
VANTRELS_REGISTER(DirectMissilesLauncher, MissilesLauncher);
VANTRELS_REGISTER(DestroyableMissileLauncher, DirectMissilesLauncher);

namespace {
HitsTask Failed(const std::string& message) {
  return HitsTask::FromException(std::make_exception_ptr(std::runtime_error(message)));
}
}  // namespace

void MissilesLauncher::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("missile", missile);
  r.Ref("shootFx", shootFx);
  r.Field("movementDistance", movementDistance);
}

HitsTask MissilesLauncher::ShootInPointDirection(const glm::vec3& pointPosition, HitCallback onHit,
                                                 StopCallback onStop) {
  return ShootInDirection(pointPosition - transform()->position(), std::move(onHit), std::move(onStop));
}

HitsTask MissilesLauncher::ShootInDirection(const glm::vec3& direction, HitCallback onHit, StopCallback onStop) {
  Missile* flying = missile.TryGet();
  if (!flying) return Failed("Launcher '" + gameObject()->name() + "' has no missile");
  if (flying->IsEnabled()) return Failed("Couldn't use launcher that's already controlling missile movement");
  return Shoot(flying, direction, std::move(onHit), std::move(onStop));
}

// The direction is taken by value, so the coroutine holds its own copy. With the launcher at (1,
// 0, 0), direction (0, 0, 2) and distance 5, the end point is (1, 0, 5): the direction's length
// plays no part.
HitsTask MissilesLauncher::Shoot(Missile* flying, glm::vec3 direction, HitCallback onHit, StopCallback onStop) {
  glm::vec3 origin = transform()->position();
  Effects::Spawn(shootFx, origin, Effects::LookingAlong(direction));
  glm::vec3 endPoint = origin + platform::Normalized(direction) * movementDistance;
  auto self = platform::Ref<MissilesLauncher>::FromThis(this);
  auto launch = flying->Launch(std::move(onHit), [self, onStop](const LocatedTransform& located) {
    CallStop(onStop, located);
    if (auto* launcher = self.TryGet()) launcher->OnMissileStopped(located);
  });
  // The missile is launched before it is moved, so the handler at the end of the line finds it
  // enabled and can stop it.
  LaunchMissileToPosition(endPoint);
  auto hits = co_await launch;
  OnLaunchEnded();
  co_return hits;
}

void DirectMissilesLauncher::Reflect(platform::reflect::Reflector& r) {
  MissilesLauncher::Reflect(r);
  r.Field("movementDuration", movementDuration);
  r.Field("movementEase", movementEase);
}

void DirectMissilesLauncher::LaunchMissileToPosition(const glm::vec3& endPoint) {
  transform()->LookAt(endPoint, platform::Vector3::up);
  Missile* flying = missile.TryGet();
  if (!flying) return;
  auto self = platform::Ref<DirectMissilesLauncher>::FromThis(this);
  movementTween =
      platform::tween::DOMove(flying->transform(), endPoint, movementDuration).SetEase(movementEase).OnComplete([self] {
        if (auto* launcher = self.TryGet()) launcher->OnMovementEnded();
      });
}

void DirectMissilesLauncher::OnMovementEnded() {
  Missile* flying = missile.TryGet();
  // A missile already stopping (a hit in this frame or the last) joins that stop.
  if (flying && flying->IsEnabled()) platform::async::Forget(flying->Stop());
}

// A hit ends the launch while the tween may still be running. Left alive, the tween would go on
// moving the stopped missile, and its completion could cut short a later launch of the same
// missile.
void DirectMissilesLauncher::OnLaunchEnded() {
  if (movementTween.IsActive()) movementTween.Kill();
}

// Does not look at IsEnabled, so a missile that is already stopping is destroyed as well.
void DestroyableMissileLauncher::OnMovementEnded() {
  if (Missile* flying = missile.TryGet()) platform::Object::Destroy(flying->gameObject());
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
