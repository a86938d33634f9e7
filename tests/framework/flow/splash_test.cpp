/*
 * Covers the Splash service, the views it drives and the command that removes the splash. Init
 * picks a view from the loaded objects, and later Show and Remove calls go to that view together
 * with a duration and a callback. The command's task ends when the callback is called, so an
 * instant view finishes it within ExecuteCommand, while a slow one holds it open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/flow/remove_splash_command.h"
#include "framework/flow/simple_splash.h"
#include "framework/flow/splash.h"
#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Game::Flow;

namespace {

// Counts Init, so a test sees which view the service chose.
class CountingSplash : public SimpleSplash {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

class SplashTest : public ::testing::Test {
 protected:
  // The object is created active and switched afterwards, so an inactive view has still been
  // active for a moment. The returned pointer does not own the view; destroying the object ends
  // its use.
  CountingSplash* AddView(const std::string& name, bool active) {
    auto object = platform::GameObject::Create(name);
    auto* view = object->AddComponent<CountingSplash>();
    object->SetActive(active);
    return view;
  }

  platform::testing::EngineHarness harness;
  Splash splash;
};

// The hidden view is created first, so choosing "First" shows that inactive views are skipped and
// creation order decides among the rest.
TEST_F(SplashTest, InitKeepsTheFirstActiveViewAndPreparesOnlyIt) {
  auto* hidden = AddView("Hidden", false);
  auto* first = AddView("First", true);
  auto* second = AddView("Second", true);
  splash.Init();
  EXPECT_EQ(splash.view().TryGet(), first);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(hidden->inits + second->inits, 0);
}

TEST_F(SplashTest, InitWithoutAnActiveViewFails) {
  AddView("Hidden", false);
  // A try block is used because the message is compared as well as the type.
  try {
    splash.Init();
    FAIL() << "Init found a view";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), Splash::NoViewError);
  }
}

// A duration of 5 seconds is passed but no frame is stepped, so the simple view must ignore it for
// these checks to hold.
TEST_F(SplashTest, TheSimpleViewShowsAndHidesAtOnceAndCallsBackInTheSameCall) {
  auto* view = AddView("View", true);
  splash.Init();
  int callbacks = 0;
  splash.Remove([&] { ++callbacks; }, 5.0f);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(callbacks, 1);
  splash.Show([&] { ++callbacks; }, 5.0f);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(callbacks, 2);
  splash.Remove(0.9f);
  EXPECT_FALSE(view->gameObject()->activeSelf()) << "the duration-only form passes a callback that does nothing";
}

// The service still refers to the view after Init, and using it once destroyed must throw and not
// reach a dead object.
TEST_F(SplashTest, ADestroyedViewIsReportedInsteadOfTouched) {
  auto* view = AddView("View", true);
  splash.Init();
  platform::Object::DestroyImmediate(view->gameObject());
  EXPECT_THROW(splash.Show(0.0f), platform::MissingReferenceError);
}

TEST_F(SplashTest, RemovingTheSimpleSplashEndsTheCommandInTheSameFrame) {
  auto* view = AddView("View", true);
  auto service = std::make_shared<Splash>();
  service->Init();
  RemoveSplashCommand command;
  command.splash = service;
  auto task = command.ExecuteCommand();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

// A view that reports its removal only when told to.
class SlowSplash : public ISplash {
 public:
  // Empty until Remove has been called, so a test must not call it earlier.
  std::function<void()> pending;
  // A negative start value shows that Remove has not been called yet.
  float duration = -1;
  void Init() override {}
  void Show(std::function<void()>, float) override {}
  void Remove(std::function<void()> callback, float d) override {
    pending = std::move(callback);
    duration = d;
  }
};

TEST_F(SplashTest, TheRemovalHoldsItsCommandUntilTheViewReportsTheEnd) {
  auto slow = std::make_shared<SlowSplash>();
  RemoveSplashCommand command;
  command.splash = slow;
  auto task = command.ExecuteCommand();
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_FLOAT_EQ(slow->duration, 0.9f);
  // Stands for the end of a fade: calling the stored callback completes the task inside this call,
  // with no frame stepped.
  slow->pending();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

}  // namespace
