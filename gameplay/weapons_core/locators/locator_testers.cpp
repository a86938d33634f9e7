/*
 * Runs a locator's query on demand and logs what it finds. Each test writes a start line, awaits
 * the query with a callback that logs one record at a time, then writes the size of the returned
 * list. The locator handle is resolved once per test; when it is unset or its target is gone, the
 * query is skipped and the test still logs both lines, with a total of 0.
 */
#include "gameplay/weapons_core/locators/locator_testers.h"

#include <string>

#include "framework/utils/string_log_extensions.h"
#include "gameplay/combat/attack_receiver.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Weapons::Locators {
namespace {

using NorwickGames::Tools::StringLogExtensions;
using Receiver = NorwickGames::Vantrels::Fighting::Logic::AttackReceiver;

// Builds the callback that turns one record into a log line. The handles are weak, so a target or
// collider that is gone by then is logged with an empty name, while the position is held in the
// record by value and still prints.
template <class T>
LocatedCallback<T> LogEach() {
  return [](const LocatorResult<T>& r) {
    // T need not derive from Component directly, so the cast is what reaches the owning object's
    // name; it gives null for a null handle too.
    auto* result = dynamic_cast<platform::Component*>(r.Result.TryGet());
    platform::Collider* collider = r.LocatedCollider.TryGet();
    std::string position = platform::Format("({0:F2}, {1:F2}, {2:F2})", r.Position.x, r.Position.y, r.Position.z);
    platform::Debug::Log(StringLogExtensions::ToGreen(platform::Format(
        "Located result:{0} with collider:{1} at position:{2}.",
        result && result->gameObject() ? result->gameObject()->name() : std::string(),
        collider && collider->gameObject() ? collider->gameObject()->name() : std::string(), position)));
  };
}

void LogStart() { platform::Debug::Log(StringLogExtensions::ToYellow("Locator test started")); }
void LogEnd(size_t count) {
  platform::Debug::Log(
      StringLogExtensions::ToYellow("Locator test ended ") +
      StringLogExtensions::ToYellow(platform::Format("Overall located results: {0}", static_cast<int>(count))));
}

}  // namespace

// The direction is the tester's own forward and not the locator's, so turning the tester's object
// turns the cast.
platform::async::Task<void> CastLocatorTester::TestAttackReceivers() {
  LogStart();
  CastLocator* cast = locator.TryGet();
  // No co_await inside ?: here: g++ 12 destroys such a temporary twice.
  std::vector<LocatorResult<Receiver>> results;
  if (cast) results = co_await cast->LocateInDirection<Receiver>(transform()->forward(), LogEach<Receiver>());
  LogEnd(results.size());
}

platform::async::Task<void> CastLocatorTester::TestTransforms() {
  LogStart();
  CastLocator* cast = locator.TryGet();
  std::vector<LocatorResult<platform::Transform>> results;
  if (cast)
    results =
        co_await cast->LocateInDirection<platform::Transform>(transform()->forward(), LogEach<platform::Transform>());
  LogEnd(results.size());
}

// The sphere query takes no direction, so the tester's own transform plays no part here.
platform::async::Task<void> StaticLocatorTester::TestAttackReceivers() {
  LogStart();
  SphereLocator* sphere = locator.TryGet();
  std::vector<LocatorResult<Receiver>> results;
  if (sphere) results = co_await sphere->LocateAllWithinSphere<Receiver>(LogEach<Receiver>());
  LogEnd(results.size());
}

// Passes on the other test's task without being a coroutine itself.
platform::async::Task<void> StaticLocatorTester::TestTransforms() { return TestAttackReceivers(); }

void CastLocatorTester::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("locator", locator);
  r.Field("locatedBeamsColor", locatedBeamsColor);
  r.Field("locatedBeamsDuration", locatedBeamsDuration);
}

void StaticLocatorTester::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("locator", locator);
  r.Field("locatedBeamsColor", locatedBeamsColor);
  r.Field("locatedBeamsDuration", locatedBeamsDuration);
}

VANTRELS_REGISTER(CastLocatorTester, platform::Component);
VANTRELS_REGISTER(StaticLocatorTester, platform::Component);

}  // namespace NorwickGames::Vantrels::Weapons::Locators
