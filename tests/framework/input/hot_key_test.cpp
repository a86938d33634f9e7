/*
 * Covers hot-key actions, which judge from the state of the current frame whether they are
 * triggered, and the registry that injects, keeps and runs them. Each test injects key or pointer
 * events, calls Step() to make them the state of a frame, and only then asks IsTriggered() or
 * UpdateActions(). A press is fresh for one frame, so another Step() in between would lose it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/input/hot_key/hot_key_debug.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer_input.h"
#include "platform/reflect/reflector.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Input::HotKey;
using platform::input::Key;
using platform::input::Keyboard;

namespace {

// One instance is bound in the container and injected into the actions, so its lines show the
// order in which they ran.
struct Note {
  std::vector<std::string> lines;
};

class KeyF : public KeyboardAction {
 public:
  std::shared_ptr<Note> note;
  // The method Key hides the type Key inside this class, so the return type has to be written in
  // full.
  platform::input::Key Key() const override { return platform::input::Key::F; }
  void Action() override { note->lines.push_back("F"); }
  // The container fills the note when the action is registered. An action made without a registry
  // has a null note, so its Action() must not be run.
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(note); }
};

class AnyClick : public MouseClickAction {
 public:
  std::shared_ptr<Note> note;
  void Action() override { note->lines.push_back("click"); }
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(note); }
};

// Asks for a held key on top of the click. Action() is empty because the tests only read
// IsTriggered().
class ShiftClick : public LeftMouseClickAction {
 public:
  std::vector<platform::input::Key> Keys() const override { return {Key::LeftShift}; }
  void Action() override {}
};

// Injects key-downs and no releases, so the keys stay held through later frames.
void Press(const std::vector<Key>& keys) {
  for (auto k : keys) Keyboard::Inject({k, true});
}

struct KeyboardCase {
  std::vector<Key> heldBefore;  // down in an earlier frame
  std::vector<Key> pressedNow;  // down in the tested frame
  bool triggered;
};

class KeyboardHotKey : public ::testing::TestWithParam<KeyboardCase> {};

// The first Step() turns the earlier keys into held ones, the second makes the others fresh. Alt,
// Ctrl and F all pressed before and nothing now gives false, because F is no longer fresh. The
// modifiers may go down in the same frame as F, and the right-hand ones count as well.
TEST_P(KeyboardHotKey, NeedsAltAndCtrlHeldAndItsKeyDownThisFrame) {
  platform::testing::EngineHarness harness;
  KeyF action;
  Press(GetParam().heldBefore);
  harness.Step();
  Press(GetParam().pressedNow);
  harness.Step();
  EXPECT_EQ(action.IsTriggered(), GetParam().triggered);
}

INSTANTIATE_TEST_SUITE_P(
    HotKeys, KeyboardHotKey,
    ::testing::Values(KeyboardCase{{Key::LeftAlt, Key::LeftCtrl}, {Key::F}, true},
                      KeyboardCase{{}, {Key::RightAlt, Key::RightCtrl, Key::F}, true},
                      KeyboardCase{{}, {Key::F}, false}, KeyboardCase{{Key::LeftAlt}, {Key::F}, false},
                      KeyboardCase{{Key::LeftCtrl}, {Key::F}, false},
                      KeyboardCase{{Key::LeftAlt, Key::LeftCtrl, Key::F}, {}, false},  // held, not pressed now
                      KeyboardCase{{Key::LeftAlt, Key::LeftCtrl}, {Key::C}, false}));

TEST(MouseHotKeys, WithoutKeysAnyPressOfTheFrameTriggers) {
  platform::testing::EngineHarness harness;
  AnyClick any;
  ShiftClick shift;
  EXPECT_FALSE(any.IsTriggered());
  harness.PointerDown({1, 1});
  harness.Step();
  EXPECT_TRUE(any.IsTriggered());
  EXPECT_FALSE(shift.IsTriggered()) << "shift is not held";
  harness.Step();
  EXPECT_FALSE(any.IsTriggered()) << "the press went down in an earlier frame";

  // The button is still down from above, so it is released first to let the next PointerDown be a
  // new press. Shift is held from this frame on.
  harness.PointerUp({1, 1});
  Keyboard::Inject({Key::LeftShift, true});
  harness.Step();
  harness.PointerDown({1, 1});
  harness.Step();
  EXPECT_TRUE(shift.IsTriggered());
}

TEST(MouseHotKeys, TheLeftClickNeedsTheLeftButton) {
  platform::testing::EngineHarness harness;
  class Left : public LeftMouseClickAction {
   public:
    void Action() override {}
  } left;
  // Injected by hand, since the event has to name the right button.
  platform::input::PointerInput::Inject({platform::input::PointerPhase::Down,
                                         {1, 1},
                                         0,
                                         platform::input::DeviceKind::Mouse,
                                         platform::input::MouseButton::Right});
  harness.Step();
  EXPECT_FALSE(left.IsTriggered());
}

// Sets up a registry in its own container. The harness is declared first, so it is built before
// the container and still alive when the destructor disposes of it.
class Registry : public ::testing::Test {
 protected:
  Registry() {
    // The note must be bound before any KeyF or AnyClick is registered, as registering injects it.
    container->BindInstance(note);
    container->BindInterfacesAndSelfTo<HotKeyDebug>().AsSingle();
    container->Initialize();
    registry = container->Resolve<HotKeyDebug>();
  }
  ~Registry() override { container->Dispose(); }

  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<Note> note = std::make_shared<Note>();
  std::shared_ptr<HotKeyDebug> registry;
};

// Registers through the interface and reads through the concrete type, which also shows that both
// lead to the same single registry. A null action is refused with an exception.
TEST_F(Registry, RegisteringInjectsTheActionAndKeepsItInOrder) {
  auto f = std::make_shared<KeyF>();
  auto click = std::make_shared<AnyClick>();
  container->Resolve<IHotKeyDebug>()->RegisterAction(f);
  container->Resolve<IHotKeyDebug>()->RegisterAction(click);
  EXPECT_EQ(f->note, note);
  EXPECT_EQ(click->note, note);
  ASSERT_EQ(registry->actions().size(), 2u);
  EXPECT_EQ(registry->actions()[0], f);
  EXPECT_THROW(registry->RegisterAction(nullptr), std::invalid_argument);
}

// These keys would trigger KeyF, so an empty note shows that the tick does not go through
// UpdateActions().
TEST_F(Registry, TheTickNeverRunsTheActions) {
  registry->RegisterAction(std::make_shared<KeyF>());
  Press({Key::LeftAlt, Key::LeftCtrl, Key::F});
  harness.Step(3);  // the container ticks the registry every frame
  EXPECT_TRUE(note->lines.empty());
}

// Key and click are fresh in the same frame, so one pass runs all three in registration order, the
// keyboard action between the two clicks. After another Step() the same keys are merely held and
// the pass adds nothing.
TEST_F(Registry, UpdateActionsRunsTheTriggeredActionsInOrder) {
  registry->RegisterAction(std::make_shared<AnyClick>());
  registry->RegisterAction(std::make_shared<KeyF>());
  registry->RegisterAction(std::make_shared<AnyClick>());
  Press({Key::LeftAlt, Key::LeftCtrl, Key::F});
  harness.PointerDown({1, 1});
  harness.Step();
  registry->UpdateActions();
  EXPECT_EQ(note->lines, (std::vector<std::string>{"click", "F", "click"}));
  harness.Step();
  registry->UpdateActions();
  EXPECT_EQ(note->lines.size(), 3u) << "nothing went down in this frame";
}

class Failing : public MouseClickAction {
 public:
  void Action() override { throw std::runtime_error("hot key failed"); }
};

// The exception reaches the caller of UpdateActions(). The action before it has already run and
// keeps its effect; the one after it is not reached.
TEST_F(Registry, AFailingActionEndsThePass) {
  registry->RegisterAction(std::make_shared<AnyClick>());
  registry->RegisterAction(std::make_shared<Failing>());
  registry->RegisterAction(std::make_shared<AnyClick>());
  harness.PointerDown({1, 1});
  harness.Step();
  EXPECT_THROW(registry->UpdateActions(), std::runtime_error);
  EXPECT_EQ(note->lines, (std::vector<std::string>{"click"}));
}

}  // namespace
