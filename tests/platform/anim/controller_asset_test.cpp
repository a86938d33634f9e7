/*
 * Checks that controllers and templates written as JSON load through Resources and play like those
 * built in code. The fixture writes both assets to a temporary folder and makes it the resource
 * root; the tests then read the controller's fields or instantiate the template and step it.
 * Instantiating brings the animator up with its controller, speed and default parameters already
 * in place. The last test needs no files: it breaks names in a controller built in code and
 * compares the errors logged on binding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "anim_fixture.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "platform/testing/temp_folder.h"

namespace {

using namespace anim_test;
namespace fs = std::filesystem;

// The hands of a template: an object with an Arm child, its animator naming the
// controller asset, which authors a trigger, a clip with an event and a curve.
constexpr const char* kController = R"({
  "parameters": [{"name": "SwapTrigger", "type": "Trigger"},
                 {"name": "MovementTimeLeft", "type": "Float", "defaultFloat": 0.5}],
  "clips": [{"name": "Idle", "length": 1, "loop": true},
            {"name": "Swap", "length": 1,
             "events": [{"time": 0.5, "functionName": "OnSwapPointReached", "stringParameter": "mid"}],
             "curves": [{"path": "Arm", "property": "Position",
                         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}]}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "anyStateTransitions": [{"destinationState": "Swap", "canTransitionToSelf": false,
                                       "conditions": [{"mode": "If", "parameter": "SwapTrigger"}]}],
              "states": [{"name": "Idle", "clip": "Idle"},
                         {"name": "Swap", "clip": "Swap", "tag": "Busy",
                          "transitions": [{"destinationState": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]
})";

// The asset reference is a path below the resource root without its extension, so it must match
// the file the fixture writes as Animators/Hands.json. Speed 2 doubles the frame arithmetic of the
// test that plays it.
constexpr const char* kTemplate = R"({
  "name": "Hands",
  "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": {"$asset": "Animators/Hands"},
                                                  "speed": 2}}],
  "children": [{"name": "Arm"}]
})";

class ControllerAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = platform::testing::UniqueTempFolder("vantrels_anim_assets");
    // Clears leftovers of an earlier run, which could otherwise be loaded in place of what is
    // written next.
    fs::remove_all(root_);
    Write("Animators/Hands.json", kController);
    Write("Characters/Hands.json", kTemplate);
    // Comes after the writes, so the root is complete before anything loads from it.
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root is reset before the folder is deleted, so Resources is not left pointing at a path
    // that no longer exists.
    Resources::SetRoot({});
    fs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns. Binary mode keeps line endings as written on Windows.
    std::ofstream(file, std::ios::binary) << text;
  }

  platform::testing::EngineHarness harness;
  fs::path root_;
};

TEST_F(ControllerAsset, LoadsThroughResources) {
  auto controller = Resources::Load<AnimatorController>("Animators/Hands");
  // An assertion rather than an expectation: it ends the test before the pointer is used.
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->layers.size(), 1u);
  EXPECT_EQ(controller->layers[0].states[1].tag, "Busy");
  EXPECT_FALSE(controller->layers[0].anyStateTransitions[0].canTransitionToSelf);
  // Points into the controller, so it is usable while the controller is held.
  const AnimationClip* swap = controller->FindClip("Swap");
  ASSERT_TRUE(swap);
  EXPECT_EQ(swap->events[0].stringParameter, "mid");
  EXPECT_EQ(swap->curves[0].keys[1].value, glm::vec3(0, 2, 0));
  EXPECT_EQ(controller->FindParameter("SwapTrigger")->type, AnimatorControllerParameterType::Trigger);
}

TEST_F(ControllerAsset, ATemplatesAnimatorPlaysItsEventsAndCurves) {
  auto prototype = Resources::Load<GameObject>("Characters/Hands");
  ASSERT_TRUE(prototype);
  // The loaded object is a prototype; the test plays a copy of it and leaves the prototype alone.
  auto hands = Instantiate(*prototype);
  auto* animator = hands->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FLOAT_EQ(animator->speed(), 2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("MovementTimeLeft"), 0.5f);
  std::string argument;
  animator->AddEventHandler("OnSwapPointReached", [&](const AnimationEvent& e) { argument = e.stringParameter; });

  animator->SetTrigger("SwapTrigger");
  // This frame takes the any-state transition and leaves Swap at 0, so the frames below are
  // counted from here.
  harness.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Busy"));
  harness.Step(6);  // 0.2 of the clip at speed 2
  // Six frames at speed 2 are 0.2 s of the one-second clip, and the curve rises from 0 to 2, so y
  // is 0.4. The event at 0.5 is not due yet.
  EXPECT_NEAR(hands->transform()->Find("Arm")->localPosition().y, 0.4f, 1e-4);
  EXPECT_EQ(argument, "");
  // Fifteen frames in all make 0.5 s of clip time, exactly the event's position.
  harness.Step(9);
  EXPECT_EQ(argument, "mid");
  // Now 31 frames, or about 1.03 of the clip, have passed the exit time of 1.
  harness.Step(16);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Left where the clip ended: only a playing curve moves the arm.
  EXPECT_NEAR(hands->transform()->Find("Arm")->localPosition().y, 2.0f, 1e-4);
}

TEST(ControllerProblems, NamesThatLeadNowhereAreReportedOnceWhenBound) {
  platform::testing::EngineHarness harness;
  auto controller = HandsController();
  // The messages begin with this name.
  controller->SetName("Hands");
  controller->layers[0].states[1].clip = "Atack";
  // The trigger itself stays declared; just the condition asks for a name that is not among the
  // parameters.
  controller->layers[0].anyStateTransitions[0].conditions[0].parameter = "AtackTrigger";
  auto object = GameObject::Create("Hands");
  auto* animator = object->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // Binds a second time. The exact list below would show any repeated message, and it fixes the
  // order too: any-state transitions come before states.
  animator->Rebind();
  EXPECT_EQ(harness.LogTexts(LogLevel::Error),
            (std::vector<std::string>{
                "AnimatorController 'Hands' layer 'Base Layer': a transition from any state tests the unknown "
                "parameter 'AtackTrigger'",
                "AnimatorController 'Hands' layer 'Base Layer': the state 'Attack' plays the unknown clip 'Atack'"}));
  // The unaltered controller serves as the control: its own names must all resolve.
  EXPECT_TRUE(HandsController()->Problems().empty());
}

}  // namespace
