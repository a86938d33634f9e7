/*
 * Checks the wrapper around the input asset: what the built-in asset contains, how a broken one is
 * refused, and how callbacks, masks and devices pass through to it. Actions reach a handler only
 * after SetCallbacks() and Enable(), and then as the harness steps. After Dispose() the wrapper
 * refuses access to its asset.
 */
#include <gtest/gtest.h>

#include "framework/input/input_actions.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Input;
using platform::input::CallbackContext;

namespace {

TEST(InputActions, HoldsTheGameplayMapWithItsBindingsAndSchemes) {
  InputActions actions;
  auto& map = actions.Gameplay().Get();
  EXPECT_EQ(map.name(), "Gameplay");
  ASSERT_EQ(map.actions().size(), 3u);
  EXPECT_EQ(map.actions()[0]->name(), "PointerMove");
  EXPECT_EQ(map.actions()[1]->name(), "Tap");
  EXPECT_EQ(map.actions()[2]->name(), "Hold");
  EXPECT_EQ(map.actions()[0]->type(), platform::input::InputActionType::Value);
  // Three actions share four bindings, so a binding's index is not that of its action.
  ASSERT_EQ(map.bindings().size(), 4u);
  EXPECT_EQ(map.bindings()[1].path, "<Touchscreen>/press");
  EXPECT_EQ(map.bindings()[1].interactions, "Tap");
  EXPECT_EQ(map.bindings()[2].id, "3c2d900b-200f-4fbc-a2c0-bf64d5c0a94f");
  EXPECT_EQ(map.bindings()[3].groups, "Touchscreen;Keyboard&mouse");

  // The order matters here: the index is read before the scheme is first asked for, since that
  // call replaces -1 with the real place.
  EXPECT_EQ(actions.touchscreenSchemeIndex(), -1) << "looked up on first use";
  EXPECT_EQ(actions.TouchscreenScheme().bindingGroup, "Touchscreen");
  EXPECT_EQ(actions.touchscreenSchemeIndex(), 0);
  auto& desk = actions.KeyboardMouseScheme();
  EXPECT_EQ(actions.keyboardMouseSchemeIndex(), 1);
  ASSERT_EQ(desk.deviceRequirements.size(), 2u);
  EXPECT_EQ(desk.deviceRequirements[0].controlPath, "<Keyboard>");
  EXPECT_EQ(desk.deviceRequirements[1].controlPath, "<Mouse>");
  EXPECT_FALSE(desk.deviceRequirements[1].isOptional);
}

// The first asset has no "Gameplay" map; the second has the map but only "Tap" of the three
// actions. Both fail in the constructor, before a handler could be attached.
TEST(InputActions, AMissingMapOrActionFailsLoudly) {
  EXPECT_THROW(InputActions(R"({"maps": [{"name": "Menu"}]})"), platform::input::InputAssetError);
  EXPECT_THROW(InputActions(R"({"maps": [{"name": "Gameplay", "actions": [{"name": "Tap", "type": "Button"}]}]})"),
               platform::input::InputAssetError);
}

// Moves and holds are counted whatever their phase; for taps the phases themselves are kept, so
// their order can be checked.
class Counting : public IGameplayActions {
 public:
  void OnPointerMove(const CallbackContext&) override { ++moves; }
  void OnTap(const CallbackContext& c) override { taps.push_back(c.phase); }
  void OnHold(const CallbackContext&) override { ++holds; }
  int moves = 0, holds = 0;
  std::vector<platform::input::InputActionPhase> taps;
};

// The handler is changed in the middle of a press. The first has the tap's start and performance,
// the second gets its cancellation on release, so a gesture in progress goes on with whoever is
// set. The old handler hears nothing more: its moves stay at 0.
TEST(InputActions, SetCallbacksMovesEveryPhaseToTheNewHandler) {
  platform::testing::EngineHarness harness;
  InputActions actions;
  Counting first, second;
  actions.Gameplay().SetCallbacks(&first);
  actions.Enable();
  harness.PointerDown({1, 1});
  harness.Step();
  actions.Gameplay().SetCallbacks(&second);
  harness.PointerMove({2, 2});
  harness.PointerUp({2, 2});
  harness.Step();
  using P = platform::input::InputActionPhase;
  EXPECT_EQ(first.taps, (std::vector<P>{P::Started, P::Performed}));
  EXPECT_EQ(first.holds, 2);
  EXPECT_EQ(first.moves, 0);
  EXPECT_EQ(second.taps, (std::vector<P>{P::Canceled}));
  EXPECT_EQ(second.holds, 1);
  EXPECT_EQ(second.moves, 2) << "started and performed";

  // A null handler detaches the current one, so the whole tap that follows leaves the count at 1.
  actions.Gameplay().SetCallbacks(nullptr);
  harness.Tap({3, 3});
  harness.Step();
  EXPECT_EQ(second.holds, 1);
}

// Values are set on the wrapper and read back from the asset, which shows that the wrapper hands
// them on.
TEST(InputActions, PassesMaskDevicesAndEnumerationToTheAsset) {
  InputActions actions;
  actions.SetBindingMask(platform::input::InputBinding::MaskByGroup("Touchscreen"));
  EXPECT_EQ(actions.asset().bindingMask()->groups, "Touchscreen");
  actions.SetDevices(std::vector<platform::input::DeviceKind>{platform::input::DeviceKind::Mouse});
  EXPECT_EQ(actions.asset().devices()->size(), 1u);
  EXPECT_EQ(actions.actions().size(), 3u);
  EXPECT_TRUE(actions.Contains(&actions.Gameplay().Hold()));
  EXPECT_EQ(actions.controlSchemes().size(), 2u);
}

// After disposal both the asset and the actions reached through the map throw.
TEST(InputActions, DisposeDropsTheAsset) {
  InputActions actions;
  actions.Dispose();
  EXPECT_THROW(actions.asset(), std::logic_error);
  EXPECT_THROW(actions.Gameplay().Tap(), std::logic_error);
}

}  // namespace
