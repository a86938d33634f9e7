/*
 * Checks that a signal bus delivers a fired value to its subscribers at once and in the order they
 * subscribed, and that misuse is reported as an InjectionError. The fixture gives each of its
 * tests a fresh bus with one declared signal, and the callbacks append to a shared list whose
 * contents show who ran and when. The last test works on containers instead and needs no fixture.
 */
#include "platform/di/signal_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/di_container.h"
#include "platform/di/injection_error.h"

namespace {

using platform::di::InjectionError;
using platform::di::SignalBus;
using platform::di::SignalSubscriptionToken;

struct Scored {
  int points = 3;
};
struct NeverDeclared {};

// Returns the message of an InjectionError, or an empty string when the action ends normally.
// Other exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InjectionError& e) {
    return e.what();
  }
  return "";
}

class SignalBusTest : public ::testing::Test {
 protected:
  // Scored must be declared before a test subscribes or fires. NeverDeclared is left out on
  // purpose, so that the error test has a signal the bus does not know.
  SignalBusTest() { bus.DeclareSignal<Scored>(); }
  SignalBus bus;
  std::vector<std::string> calls;
};

TEST_F(SignalBusTest, FiresSynchronouslyInSubscriptionOrderWithTheValue) {
  bus.Subscribe<Scored>([&](const Scored& s) { calls.push_back("a" + std::to_string(s.points)); });
  bus.Subscribe<Scored>([&] { calls.push_back("b"); });
  bus.Fire(Scored{7});
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b"}));
  bus.Fire<Scored>();
  EXPECT_EQ(calls.back(), "b");
  EXPECT_EQ(calls[2], "a3");  // Fire<T>() fires default values
}

TEST_F(SignalBusTest, UnsubscribeStopsDeliveryAndASecondUnsubscribeIsAnError) {
  auto token = bus.Subscribe<Scored>([&] { calls.push_back("x"); });
  bus.Unsubscribe(token);
  bus.Fire<Scored>();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(bus.TryUnsubscribe(token));
  EXPECT_FALSE(ErrorOf([&] { bus.Unsubscribe(token); }).empty());
  // A default token belongs to no subscription, so removing it reports false.
  EXPECT_FALSE(bus.TryUnsubscribe(SignalSubscriptionToken{}));
}

TEST_F(SignalBusTest, ASubscriberRemovedDuringAFiringIsSkippedAndOneAddedWaits) {
  SignalSubscriptionToken second;
  // The callback reads second by reference, because that token is assigned only after this
  // subscription is made.
  bus.Subscribe<Scored>([&] {
    calls.push_back("first");
    bus.TryUnsubscribe(second);
    bus.Subscribe<Scored>([&] { calls.push_back("added"); });
  });
  second = bus.Subscribe<Scored>([&] { calls.push_back("second"); });
  bus.Fire<Scored>();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(SignalBusTest, UndeclaredSignalsAreErrorsThatNameThem) {
  EXPECT_EQ(ErrorOf([&] { bus.Fire<NeverDeclared>(); }),
            "Fired undeclared signal '(anonymous namespace).NeverDeclared'.");
  EXPECT_EQ(ErrorOf([&] { bus.Subscribe<NeverDeclared>([] {}); }),
            "Subscribed to undeclared signal '(anonymous namespace).NeverDeclared'.");
}

TEST(SignalBusInstall, OneBusForTheContainerAndItsChildren) {
  auto app = platform::di::DiContainer::Create();
  SignalBus::Install(*app);
  auto scene = platform::di::DiContainer::Create(app);
  EXPECT_EQ(scene->Resolve<SignalBus>(), app->Resolve<SignalBus>());
}

}  // namespace
