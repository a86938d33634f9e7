/*
 * Pins down the order and lifetime rules of Event: who is called in a raise, and what happens when
 * a listener changes or destroys the event while it is being raised. Listeners write to local
 * counters or lists, which are compared after one or more raises. Tokens returned on adding are
 * the handles for removal, and the tests that change the event from within a callback guard the
 * raise loop against stale listeners.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Event;
using platform::ListenerToken;

namespace {

TEST(Event, CallsListenersInSubscriptionOrderWithTheArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.AddListener([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  // Subscribe and Raise must act as AddListener and Invoke do; mixing the pairs here shows that
  // both work on one list.
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Invoke(1, "x");
  event.Raise(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
  EXPECT_EQ(event.count(), 2u);
}

TEST(Event, RemoveListenerByTokenAndClear) {
  Event<> event;
  int a = 0, b = 0;
  ListenerToken ta = event.AddListener([&] { ++a; });
  event.AddListener([&] { ++b; });
  EXPECT_TRUE(event.RemoveListener(ta));
  // A token is good for one removal: the second try finds nothing and returns false, as does a
  // default token that was never handed out.
  EXPECT_FALSE(event.RemoveListener(ta));
  EXPECT_FALSE(event.RemoveListener(ListenerToken{}));
  event.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  event.Clear();
  event.Invoke();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(event.count(), 0u);
}

// Both events hold one listener added first, so a token that carried only a per-event position or
// counter would match in the wrong event.
TEST(Event, TokensOfOneEventRemoveNothingFromAnother) {
  Event<> first, second;
  ListenerToken token = first.AddListener([] {});
  second.AddListener([] {});
  EXPECT_FALSE(second.RemoveListener(token));
  EXPECT_EQ(second.count(), 1u);
}

TEST(Event, AListenerMayRemoveItselfDuringTheRaise) {
  Event<> event;
  std::vector<int> calls;
  ListenerToken self;
  // The lambda captures self by reference, since the token exists only once AddListener has
  // returned. The first raise gives 1, 2 and the second only 2; removing the running listener must
  // not make the loop skip its neighbour.
  self = event.AddListener([&] {
    calls.push_back(1);
    event.RemoveListener(self);
  });
  event.AddListener([&] { calls.push_back(2); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(Event, AListenerRemovedBeforeItsTurnIsNotCalledInThatRaise) {
  Event<> event;
  std::vector<int> calls;
  ListenerToken later;
  event.AddListener([&] {
    calls.push_back(1);
    event.RemoveListener(later);
  });
  later = event.AddListener([&] { calls.push_back(2); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

// A raise must not pick up listeners added while it runs, or one that adds another on each call
// could keep it going forever. The flag limits this test to one addition, so two raises give 1,
// then 1, 2.
TEST(Event, AListenerAddedDuringTheRaiseIsFirstCalledByTheNext) {
  Event<> event;
  std::vector<int> calls;
  bool added = false;
  event.AddListener([&] {
    calls.push_back(1);
    if (!added) {
      added = true;
      event.AddListener([&] { calls.push_back(2); });
    }
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST(Event, ClearDuringTheRaiseStopsTheRest) {
  Event<> event;
  int later = 0;
  event.AddListener([&] { event.Clear(); });
  event.AddListener([&] { ++later; });
  event.Invoke();
  EXPECT_EQ(later, 0);
}

// The callback frees the event whose Invoke is still on the stack. After the callback returns, the
// raise may not touch the event's members and must not go on to the second listener.
TEST(Event, AListenerMayDestroyTheEvent) {
  auto event = std::make_unique<Event<>>();
  int later = 0;
  event->AddListener([&] { event.reset(); });
  event->AddListener([&] { ++later; });
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(later, 0);
}

// Invoke does not catch what a listener throws, so later listeners miss that raise. Both stay
// subscribed, including the one that threw.
TEST(Event, AnExceptionStopsTheRaiseAndReachesTheRaiser) {
  Event<> event;
  int later = 0;
  event.AddListener([] { throw std::runtime_error("boom"); });
  event.AddListener([&] { ++later; });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(event.count(), 2u);
}

TEST(Event, AnEmptyListenerIsSkipped) {
  Event<int> event;
  int sum = 0;
  // An empty function would throw std::bad_function_call if it were called, so the raise has to
  // pass over it and still reach the next listener.
  event.AddListener(nullptr);
  event.AddListener([&](int n) { sum += n; });
  event.Invoke(3);
  EXPECT_EQ(sum, 3);
}

}  // namespace
