/*
 * Checks how a command type named by a string template argument is looked up and then built by a
 * container. The lookup gives an empty result for a name it cannot use, and otherwise a step that
 * holds the type and a create function. Whether the type really is a command comes out only when
 * create is called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/flow/i_splash.h"
#include "framework/flow/init_splash_command.h"
#include "framework/flow/registered_command.h"
#include "platform/di/di_container.h"
#include "platform/di/injection_error.h"

using namespace NorwickGames::Game::Flow;

namespace {

// Never calls its callbacks, which is enough where only the injected pointer matters.
struct QuietSplash : ISplash {
  void Init() override {}
  void Show(std::function<void()>, float) override {}
  void Remove(std::function<void()>, float) override {}
};

TEST(RegisteredCommand, OnlyAConcreteRegisteredTypeGivesACommandType) {
  EXPECT_FALSE(RegisteredCommandType<"NoSuchCommand">());
  EXPECT_FALSE(RegisteredCommandType<"SwitchSceneCommand">()) << "abstract";
  auto step = RegisteredCommandType<"InitSplashCommand">();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->type, typeid(InitSplashCommand));
}

TEST(RegisteredCommand, TheCommandIsMadeAndInjectedByTheContainer) {
  auto container = platform::di::DiContainer::Create();
  auto splash = std::make_shared<QuietSplash>();
  // Binding a ready instance lets the test compare pointers and so prove that the container filled
  // the field.
  container->Bind<ISplash>().FromInstance(splash);
  auto command = RegisteredCommandType<"InitSplashCommand">()->create(*container, {});
  auto made = std::dynamic_pointer_cast<InitSplashCommand>(command);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->splash, splash);
}

// The lookup accepts a concrete type without asking what it derives from, so the failure comes
// from create, as an InjectionError.
TEST(RegisteredCommand, ARegisteredTypeThatIsNoCommandFailsWhenMade) {
  auto step = RegisteredCommandType<"SimpleSplash">();
  ASSERT_TRUE(step) << "a registered concrete type";
  auto container = platform::di::DiContainer::Create();
  EXPECT_THROW(step->create(*container, {}), platform::di::InjectionError);
}

}  // namespace
