/*
 * Fires the launcher from Start, and from Update at an interval, and logs the reported hits and
 * then the final count or the failure. One flag marks a shot in flight, and Update waits for it to
 * clear so that its shots do not overlap.
 */
#include "gameplay/weapons_core/missiles/missiles_launcher_tester.h"

#include <exception>

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

VANTRELS_REGISTER(MissilesLauncherTester, platform::Component);

void MissilesLauncherTester::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("launcher", launcher);
  r.Field("targetPoint", targetPoint);
  r.Field("shootOnStart", shootOnStart);
  r.Field("repeatInterval", repeatInterval);
}

void MissilesLauncherTester::Start() {
  if (shootOnStart) platform::async::Forget(Shoot());
}

// The timer stands still during a shot, so the interval runs from the end of one shot to the start
// of the next: with an interval of 2 and a flight of 1 second, shots start about 3 seconds apart.
void MissilesLauncherTester::Update() {
  if (repeatInterval <= 0.0f || shooting_) return;
  sinceShot_ += platform::Time::deltaTime();
  if (sinceShot_ >= repeatInterval) platform::async::Forget(Shoot());
}

platform::async::Task<void> MissilesLauncherTester::Shoot() {
  MissilesLauncher* target = launcher.TryGet();
  if (!target) {
    platform::Debug::LogError("MissilesLauncherTester '" + gameObject()->name() + "' has no launcher");
    co_return;
  }
  shooting_ = true;
  sinceShot_ = 0.0f;
  auto name = target->gameObject()->name();
  HitCallback logHit = [name](const ReceiverHit& hit) {
    if (auto* receiver = hit.Result.TryGet())
      platform::Debug::Log("Launcher '" + name + "' hit '" + receiver->gameObject()->name() + "'");
  };
  // Named, not temporaries inside the awaited expression: g++ 12 destroys those twice.
  HitsTask shot = target->ShootInPointDirection(targetPoint, logHit);
  try {
    auto hits = co_await shot;
    platform::Debug::Log(
        platform::Format("Launcher '{0}' shot ended with {1} hits", name, static_cast<int>(hits.size())));
  } catch (const std::exception& e) {
    platform::Debug::LogError("Launcher '" + name + "' could not shoot: " + e.what());
  }
  // Reached after a logged failure too, so Update can try again once the interval has passed.
  shooting_ = false;
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
