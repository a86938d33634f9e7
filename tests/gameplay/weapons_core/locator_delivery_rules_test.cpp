/*
 * Checks when a sphere locator's records arrive and when its task completes. The first test feeds
 * edge values to FrontDelay, which gives the time a moving front needs to reach a distance; the
 * second runs whole queries and compares the records, the callback count and the completion frame.
 * Each of those queries gets a harness of its own, so no objects or logs carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/weapons_core/locators/locators.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Vantrels::Weapons::Locators;

namespace {

class Target : public Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace

// The delay is distance / range * duration, so 1 / 2 * 0.5 = 0.25. A zero range would divide to
// infinity, or to NaN at the centre, and a negative one would give a negative delay; these cases
// yield 0 instead.
TEST(FrontDelay, IsAlwaysAFiniteDelayAndZeroForAFrontThatDoesNotMove) {
  struct Case {
    const char* name;
    float distance, range, duration;
    float expected;
  };
  const float tolerance = 0.0001f;
  const std::vector<Case> cases = {
      {"a moving front", 1.0f, 2.0f, 0.5f, 0.25f},   {"at the centre", 0.0f, 2.0f, 0.5f, 0.0f},
      {"no duration", 1.0f, 2.0f, 0.0f, 0.0f},       {"a duration within the tolerance", 1.0f, 2.0f, 0.00005f, 0.0f},
      {"zero range", 1.0f, 0.0f, 0.5f, 0.0f},        {"zero range at the centre", 0.0f, 0.0f, 0.5f, 0.0f},
      {"a negative range", 1.0f, -2.0f, 0.5f, 0.0f},
  };
  for (const auto& c : cases) {
    float delay = FrontDelay(c.distance, c.range, c.duration, tolerance);
    EXPECT_TRUE(std::isfinite(delay)) << c.name;
    EXPECT_FLOAT_EQ(delay, c.expected) << c.name;
  }
}

// Completion follows the last delivery by one frame: 17 + 1 = 18, and 1 + 1 = 2 for the zero
// radius. Switched off after frame 5, the locator has delivered only the target around the centre,
// and the task ends in frame 6 with that one record.
TEST(LocatorDelivery, NeitherHangsNorLogsNorCompletesInsideTheCallThatStopsIt) {
  // A target around the centre and one 1.35 away: with radius 2 over 0.5 s the far
  // one arrives after 0.275 s, frame 17 at 60 fps.
  struct Case {
    const char* name;
    float radius;
    bool callback;
    int deactivateAfter;  // frames; 0: never
    int expectedDelivered;
    int expectedCompletedIn;
  };
  const std::vector<Case> cases = {
      {"zero radius: what holds the centre arrives in the next frame", 0.0f, true, 0, 1, 2},
      {"no callback: the same deliveries, nothing logged", 2.0f, false, 0, 2, 18},
      {"deactivated mid-delivery: what arrived, at the start of the next frame", 2.0f, true, 5, 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::EngineHarness h;
    for (glm::vec3 at : {glm::vec3(0, 0, 0.1f), glm::vec3(1.35f, 0, 0)}) {
      auto go = GameObject::Create("target");
      go->transform()->SetPosition(at);
      go->AddComponent<SphereCollider>()->SetRadius(0.25f);
      go->AddComponent<Target>();
    }
    auto go = GameObject::Create("locator");
    auto* locator = go->AddComponent<SphereLocator>();
    locator->radius = c.radius;
    locator->expandDuration = 0.5f;
    locator->targetMask = -1;
    int calls = 0;
    LocatedCallback<Target> callback;
    if (c.callback) callback = [&](const LocatorResult<Target>&) { ++calls; };
    auto task = locator->LocateAllWithinSphere<Target>(callback);
    // Shared: a task that never completed here may complete when the harness goes.
    auto frame = std::make_shared<int>(0);
    auto completedIn = std::make_shared<int>(-1);
    task.OnCompleted([frame, completedIn] { *completedIn = *frame; });
    while (*completedIn < 0 && *frame < 60) {
      // Raised before the step, so a completion during the step records the number of the running
      // frame.
      ++*frame;
      h.Step();
      if (*frame == c.deactivateAfter) {
        go->SetActive(false);
        EXPECT_EQ(*completedIn, -1) << "never inside SetActive(false): the awaiting code would run there";
      }
    }
    EXPECT_EQ(*completedIn, c.expectedCompletedIn);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(static_cast<int>(task.Result().size()), c.expectedDelivered);
    EXPECT_EQ(calls, c.callback ? c.expectedDelivered : 0);
    EXPECT_TRUE(h.logs().empty()) << (h.logs().empty() ? "" : h.logs().front().text);
  }
}
