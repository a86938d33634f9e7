#pragma once
// A running engine with one object to tween, and a log of tween events by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"

namespace tween_test {

struct Event {
  int frame;
  std::string what;
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.frame << ", " << e.what << "}";
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : object(platform::GameObject::Create("tweened")), transform(object->transform()) {}

  // A callback that records `what` with the frame it ran in.
  std::function<void()> Record(std::string what) {
    return [this, what = std::move(what)] { events.push_back({platform::Time::frameCount(), what}); };
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : events) n += e.what == what;
    return n;
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::GameObject> object;
  platform::Transform* transform;
  std::vector<Event> events;
};

}  // namespace tween_test
