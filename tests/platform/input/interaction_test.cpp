/*
 * Feeds simulated mouse input to an asset holding one action and compares the phases that an
 * ActionRecorder collected with the expected list. The tests that run input share one order:
 * harness first, then asset, recorder, Enable, and only then pointer calls followed by Step, after
 * which the reports are read. The table covers how each interaction turns held time into phases,
 * and separate tests cover defaults, report contents, value actions and the parser for interaction
 * strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_settings.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/input/action_recorder.h"

using namespace platform::input;
using input_test::ActionRecorder;
using Phases = std::vector<std::string>;

namespace {

// A button on the mouse's left button, pressed in one frame and released
// `heldFrames` frames (of 1/60 s) later: `whilePressed` is what was reported by the
// last frame before the release.
struct HeldCase {
  // Interaction text as the asset takes it, optionally with parameters in parentheses; the empty
  // string stands for an action without an interaction.
  const char* interactions;
  int heldFrames;
  Phases whilePressed;  // reported up to the frame before the release
  // The recorder is never cleared between the two checks, so this list has to begin with the
  // contents of whilePressed.
  Phases afterRelease;  // everything, once released
};

class HeldButton : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldButton, ReportsItsPhases) {
  const auto& c = GetParam();
  platform::testing::EngineHarness harness;
  auto asset = input_test::OneActionAsset("Button", "<Mouse>/leftButton", c.interactions);
  ActionRecorder recorder(*asset->FindAction("Act", true));
  asset->Enable();

  harness.PointerDown({10, 10});
  // The first of these frames takes the press, so the last one lies heldFrames - 1 frames after
  // it. The release lands in the next Step, exactly heldFrames frames after the press. The
  // boundary cases in the table rest on this difference.
  harness.Step(c.heldFrames);
  EXPECT_EQ(recorder.phases(), c.whilePressed);
  harness.PointerUp({10, 10});
  harness.Step();
  EXPECT_EQ(recorder.phases(), c.afterRelease);
}

// With Tap at 13 frames, the last held frame is 12/60 = 0.2 s after the press, not yet too long,
// so the cancel appears only with the release at 13/60 s. At 14 frames the last held frame is
// already past 0.2 s and reports the cancel itself. Hold works the same way: at 24 frames the held
// part ends at 23/60 s, and the release at 0.4 s brings both Performed and Canceled. Press with
// behavior 1 performs on release, and with 2 on both edges, without a Canceled.
INSTANTIATE_TEST_SUITE_P(
    InputInteractions, HeldButton,
    ::testing::Values(HeldCase{"", 1, {"Started", "Performed"}, {"Started", "Performed", "Canceled"}},
                      HeldCase{"Press", 30, {"Started", "Performed"}, {"Started", "Performed", "Canceled"}},
                      HeldCase{"Press(behavior=1)", 3, {"Started"}, {"Started", "Performed"}},
                      HeldCase{"Press(behavior=2)", 3, {"Started", "Performed"}, {"Started", "Performed", "Performed"}},
                      // The default tap time is 0.2 s: 12 frames is on the boundary and still a tap.
                      HeldCase{"Tap", 1, {"Started"}, {"Started", "Performed"}},
                      HeldCase{"Tap", 12, {"Started"}, {"Started", "Performed"}},
                      HeldCase{"Tap", 13, {"Started"}, {"Started", "Canceled"}},
                      HeldCase{"Tap", 14, {"Started", "Canceled"}, {"Started", "Canceled"}},
                      HeldCase{"Tap(duration=0.5)", 25, {"Started"}, {"Started", "Performed"}},
                      // The default hold time is 0.4 s (24 frames): a release after 24 frames is
                      // first a hold, then its end.
                      HeldCase{"Hold", 23, {"Started"}, {"Started", "Canceled"}},
                      HeldCase{"Hold", 24, {"Started"}, {"Started", "Performed", "Canceled"}},
                      HeldCase{"Hold", 25, {"Started", "Performed"}, {"Started", "Performed", "Canceled"}},
                      HeldCase{
                          "Hold(duration=0.1)", 10, {"Started", "Performed"}, {"Started", "Performed", "Canceled"}}));

TEST(InputInteractions, TheDefaultsComeFromTheSettings) {
  platform::testing::EngineHarness harness;
  // The press below lasts 20/60 = 0.33 s, which is too long for the usual 0.2 s but within 0.5 s,
  // so the tap succeeds only if this setting is used.
  InputSettings::current().defaultTapTime = 0.5f;
  auto asset = input_test::OneActionAsset("Button", "<Mouse>/leftButton", "Tap");
  ActionRecorder recorder(*asset->FindAction("Act", true));
  asset->Enable();
  harness.PointerDown({1, 1});
  harness.Step(20);
  harness.PointerUp({1, 1});
  harness.Step();
  EXPECT_EQ(recorder.phases(), (Phases{"Started", "Performed"}));
}

TEST(InputInteractions, ATapReportsItsDurationAndInteraction) {
  platform::testing::EngineHarness harness;
  auto asset = input_test::OneActionAsset("Button", "<Mouse>/leftButton", "Tap");
  ActionRecorder recorder(*asset->FindAction("Act", true));
  asset->Enable();
  harness.PointerDown({1, 1});
  harness.Step(6);
  harness.PointerUp({1, 1});
  harness.Step();
  // An assertion that ends the test, because the lines below index the second report.
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[1].interaction, "Tap");
  // 6 frames of 1/60 s make 0.1 s. The tolerance is tighter than the error of 0.1 stored as a
  // float (about 1.5e-9), so the duration has to be kept in double precision.
  EXPECT_NEAR(recorder.reports[1].duration, 0.1, 1e-9);
}

// The first real move gives Started and Performed together, and the second gives one more
// Performed.
TEST(InputInteractions, AValueActionIsPerformedOnEveryMoveAndNotOnPressOrRelease) {
  platform::testing::EngineHarness harness;
  auto asset = input_test::OneActionAsset("Value", "<Pointer>/position", "");
  ActionRecorder recorder(*asset->FindAction("Act", true));
  asset->Enable();
  harness.PointerDown({5, 5});
  harness.PointerMove({6, 5});
  harness.PointerMove({6, 5});  // no change, no report
  harness.PointerMove({7, 9});
  harness.PointerUp({20, 20});
  harness.Step();
  EXPECT_EQ(recorder.phases(), (Phases{"Started", "Performed", "Performed"}));
  // The release at (20, 20) must not become a value; the last report still holds the position of
  // the last move.
  EXPECT_EQ(recorder.reports.back().value, glm::vec2(7, 9));
}

// The four rejected texts fail for different reasons: an unknown interaction, a parameter that Tap
// does not have, a value that is no number, and a behavior outside the accepted set.
TEST(InputInteractions, UnknownNamesAndParametersAreRejected) {
  EXPECT_THROW(ParseInteractions("DoubleTap"), InputAssetError);
  EXPECT_THROW(ParseInteractions("Tap(speed=2)"), InputAssetError);
  EXPECT_THROW(ParseInteractions("Hold(duration=fast)"), InputAssetError);
  EXPECT_THROW(ParseInteractions("Press(behavior=5)"), InputAssetError);
  // Spaces around names and parameters are skipped, and the comma inside the parentheses does not
  // split the list.
  auto specs = ParseInteractions(" Tap(duration=0.3, pressPoint=0.7) , Hold ");
  ASSERT_EQ(specs.size(), 2u);
  EXPECT_EQ(specs[0].kind, InteractionKind::Tap);
  EXPECT_FLOAT_EQ(*specs[0].duration, 0.3f);
  EXPECT_FLOAT_EQ(*specs[0].pressPoint, 0.7f);
  EXPECT_EQ(specs[1].kind, InteractionKind::Hold);
  // An omitted parameter stays empty instead of being filled in by the parser, so it can be told
  // apart from a given one.
  EXPECT_FALSE(specs[1].duration);
}

}  // namespace
