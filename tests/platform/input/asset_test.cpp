/*
 * Tests input actions from JSON to callbacks: reading an asset, finding its parts by name, and
 * deciding which device events reach an action. The first tests only inspect the parsed asset. The
 * later ones enable it, send pointer or touch events through the harness, and step a frame so that
 * the events are applied. Recorders then show which phases the action reported, in order.
 */
#include <gtest/gtest.h>

#include "platform/input/input_action_asset.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/input/action_recorder.h"

using namespace platform::input;
using input_test::ActionRecorder;
using Phases = std::vector<std::string>;

namespace {

// Press has a separate binding for each scheme, with Tap on touch and Press on the mouse, so the
// reported phases tell which one was used. Look has one binding that belongs to both groups and
// reads any pointer.
constexpr const char* twoSchemes = R"({
  "name": "Asset",
  "maps": [{"name": "Play", "id": "p-1", "actions": [
      {"name": "Press", "type": "Button", "id": "a-1", "expectedControlType": "Button"},
      {"name": "Look", "type": "Value", "id": "a-2", "expectedControlType": "Vector2"}],
    "bindings": [
      {"name": "", "id": "b-1", "path": "<Touchscreen>/press", "interactions": "Tap", "groups": "Touch", "action": "Press"},
      {"name": "", "id": "b-2", "path": "<Mouse>/leftButton", "interactions": "Press", "groups": "Desk", "action": "Press"},
      {"name": "", "id": "b-3", "path": "<Pointer>/position", "groups": "Touch;Desk", "action": "Look"}]}],
  "controlSchemes": [
    {"name": "Touch", "bindingGroup": "Touch", "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}]},
    {"name": "Desk", "bindingGroup": "Desk", "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>", "isOptional": true}]}]
})";

TEST(InputActionAsset, ReadsMapsActionsBindingsAndSchemesInOrder) {
  auto asset = InputActionAsset::FromJson(twoSchemes);
  EXPECT_EQ(asset->name(), "Asset");
  auto* map = asset->FindActionMap("Play", true);
  EXPECT_EQ(map->id(), "p-1");
  ASSERT_EQ(asset->actions().size(), 2u);
  EXPECT_EQ(asset->actions()[0]->name(), "Press");
  EXPECT_EQ(asset->actions()[1]->type(), InputActionType::Value);
  EXPECT_EQ(asset->actions()[1]->expectedControlType(), "Vector2");
  ASSERT_EQ(map->bindings().size(), 3u);
  EXPECT_EQ(map->bindings()[1].path, "<Mouse>/leftButton");
  // The groups are one string in the JSON, split at the semicolon.
  EXPECT_EQ(map->bindings()[2].Groups(), (std::vector<std::string>{"Touch", "Desk"}));
  EXPECT_EQ(asset->FindControlSchemeIndex("Desk"), 1);
  EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), -1);
  ASSERT_EQ(asset->controlSchemes()[1].deviceRequirements.size(), 2u);
  EXPECT_TRUE(asset->controlSchemes()[1].deviceRequirements[1].isOptional);
  // An action is found by map and name together or by its bare name; both lead to the same object.
  EXPECT_EQ(asset->FindAction("Play/Look"), asset->actions()[1]);
  EXPECT_EQ(asset->FindAction("Look"), asset->actions()[1]);
  EXPECT_TRUE(asset->Contains(asset->actions()[0]));
}

// A failed lookup returns null by default and throws only when the second argument is true.
TEST(InputActionAsset, MissingNamesFailOnlyWhenAskedTo) {
  auto asset = InputActionAsset::FromJson(twoSchemes);
  EXPECT_EQ(asset->FindActionMap("Menu"), nullptr);
  EXPECT_THROW(asset->FindActionMap("Menu", true), InputAssetError);
  EXPECT_EQ(asset->FindAction("Play/Jump"), nullptr);
  EXPECT_THROW(asset->FindAction("Jump", true), InputAssetError);
}

// The cases go from broken JSON, through valid JSON that is no object, to well-formed assets with
// an action type or an interaction that is not known. The last two must fail on loading and not
// when the action is first used.
TEST(InputActionAsset, RejectsTextThatIsNoAsset) {
  EXPECT_THROW(InputActionAsset::FromJson("{"), InputAssetError);
  EXPECT_THROW(InputActionAsset::FromJson("[]"), InputAssetError);
  EXPECT_THROW(InputActionAsset::FromJson(R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Axis"}]}]})"),
               InputAssetError);
  EXPECT_THROW(
      InputActionAsset::FromJson(
          R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "interactions": "Swipe"}]}]})"),
      InputAssetError);
}

TEST(InputActionAsset, ActionsAreDisabledUntilTheirMapIsEnabled) {
  // Declared before the asset and the recorder, so it is destroyed after them.
  platform::testing::EngineHarness harness;
  auto asset = InputActionAsset::FromJson(twoSchemes);
  auto* press = asset->FindAction("Press", true);
  ActionRecorder recorder(*press);
  EXPECT_FALSE(press->enabled());
  EXPECT_EQ(press->phase(), InputActionPhase::Disabled);
  harness.PointerDown({1, 1});
  harness.Step();
  EXPECT_TRUE(recorder.reports.empty());

  // The button is released while the action is still disabled. Otherwise it would already be held,
  // and the next PointerDown would be no new press.
  harness.PointerUp({1, 1});
  harness.Step();
  asset->Enable();
  EXPECT_TRUE(asset->enabled());
  EXPECT_EQ(press->phase(), InputActionPhase::Waiting);
  harness.PointerDown({1, 1});
  harness.Step();
  // The Press interaction performs as soon as the button goes down, so both phases arrive in the
  // same frame.
  EXPECT_EQ(recorder.phases(), (Phases{"Started", "Performed"}));
  EXPECT_TRUE(press->WasPerformedThisFrame());
  // A step without new input is enough to end the performed state, although the button is still
  // held.
  harness.Step();
  EXPECT_FALSE(press->WasPerformedThisFrame());
}

TEST(InputActionAsset, DisablingCancelsAPressInProgressAndIgnoresItsRelease) {
  platform::testing::EngineHarness harness;
  auto asset = InputActionAsset::FromJson(twoSchemes);
  ActionRecorder recorder(*asset->FindAction("Press", true));
  asset->Enable();
  harness.PointerDown({1, 1});
  harness.Step();
  // Canceled is reported from within Disable; no further step is needed.
  asset->Disable();
  EXPECT_EQ(recorder.phases(), (Phases{"Started", "Performed", "Canceled"}));
  EXPECT_EQ(asset->FindAction("Press")->phase(), InputActionPhase::Disabled);

  // The button is still physically down when the map is enabled again. Its release belongs to a
  // press this enabling never saw, so the count stays at three.
  asset->Enable();
  harness.PointerUp({1, 1});
  harness.Step();
  EXPECT_EQ(recorder.reports.size(), 3u) << "the release of a press made before enabling is no release";
}

TEST(InputActionAsset, TheBindingMaskKeepsOnlyTheBindingsOfItsGroup) {
  platform::testing::EngineHarness harness;
  auto asset = InputActionAsset::FromJson(twoSchemes);
  ActionRecorder recorder(*asset->FindAction("Press", true));
  asset->Enable();
  asset->SetBindingMask(InputBinding::MaskByGroup("Touch"));

  harness.PointerDown({1, 1});  // the mouse binding is masked out
  harness.Step();
  harness.PointerUp({1, 1});
  harness.Step();
  EXPECT_TRUE(recorder.reports.empty());

  // The touch binding is a Tap, which starts on the way down and performs on the way up, so both
  // events are needed to get the two phases.
  input_test::Touch(PointerPhase::Down, {2, 2});
  harness.Step();
  input_test::Touch(PointerPhase::Up, {2, 2});
  harness.Step();
  EXPECT_EQ(recorder.phases(), (Phases{"Started", "Performed"}));
}

// Look listens to any pointer, so it is the device list alone that keeps the mouse out. Passing
// nullopt lifts the limit, and the next move is reported.
TEST(InputActionAsset, TheDeviceListKeepsOnlyThoseDevices) {
  platform::testing::EngineHarness harness;
  auto asset = InputActionAsset::FromJson(twoSchemes);
  ActionRecorder look(*asset->FindAction("Look", true));
  asset->Enable();
  asset->SetDevices(std::vector<DeviceKind>{DeviceKind::Touchscreen});
  harness.PointerMove({3, 3});
  harness.Step();
  EXPECT_TRUE(look.reports.empty());
  asset->SetDevices(std::nullopt);
  harness.PointerMove({4, 4});
  harness.Step();
  EXPECT_EQ(look.phases(), (Phases{"Started", "Performed"}));
}

TEST(InputActionAsset, AnExceptionFromACallbackIsLoggedAndLaterEventsStillArrive) {
  platform::testing::EngineHarness harness;
  auto asset = InputActionAsset::FromJson(twoSchemes);
  auto* press = asset->FindAction("Press", true);
  // Added before the recorder, so its exception ends the raise of started before the recorder is
  // called. The down event is then given up without a Performed.
  press->started.AddListener([](const CallbackContext&) { throw std::runtime_error("listener failed"); });
  ActionRecorder recorder(*press);
  asset->Enable();
  harness.PointerDown({1, 1});
  // Both events wait for the same step. The release must still be handled after the press has
  // failed, which is why Canceled is the one phase recorded.
  harness.PointerUp({1, 1});
  harness.Step();
  EXPECT_TRUE(harness.HasLogContaining("listener failed"));
  EXPECT_EQ(recorder.phases(), (Phases{"Canceled"})) << "the release still reached the action";
}

}  // namespace
