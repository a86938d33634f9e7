/*
 * Checks the window faders by stepping a simulated clock and reading position, scale, opacity and
 * the finish callback between steps. MakeFader builds a window object with the fader on it, and
 * the tests then call FadeIn or FadeOut and compare the state before and after the expected end.
 * The harness is made before the fader, and time moves through it. Slide fades follow scaled game
 * time, the cloud fade follows real time, and a fader with nothing to animate calls back before
 * its method returns.
 */
#include <gtest/gtest.h>

#include "framework/ui/faders/bump_cross_fader.h"
#include "framework/ui/faders/clouds_fader.h"
#include "framework/ui/faders/default_fader.h"
#include "framework/ui/faders/slide_fader.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/testing/engine_harness.h"
#include "platform/ui/canvas_group.h"

namespace Cadmora::Ui::Faders {
namespace {

using platform::testing::EngineHarness;

// The returned pointer is owned by its object, so callers do not delete it. setUp runs while the
// object is still off, so a value such as delta is in place before the fader wakes and adjusts it.
template <class TFader>
TFader* MakeFader(std::function<void(TFader&)> setUp = nullptr) {
  auto object = platform::GameObject::Create("Window");
  object->SetActive(false);  // wakes when activated, after the editor's fields are set
  auto* fader = object->AddComponent<TFader>();
  if (setUp) setUp(*fader);
  object->SetActive(true);
  return fader;
}

struct SlideCase {
  const char* name;
  bool vertical;
  bool invert;
  float startOffset;  // where FadeIn starts and FadeOut ends, from the rest position
};

TEST(SlideFaders, SlideInFromTheAdjustedDeltaAndOutTheSameWayOnGameTime) {
  const SlideCase cases[] = {
      {"bottom-up slides in from below", true, false, -100},
      {"bottom-up inverted slides in from above", true, true, 100},
      {"right-left slides in from the left", false, false, -100},
      {"right-left inverted slides in from the right", false, true, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness;
    auto setUp = [&](SlideFader& f) {
      f.delta = 100;
      f.invert = c.invert;
    };
    // Both branches are cast to the base class because the conditional operator needs one common
    // type.
    SlideFader* fader = c.vertical ? static_cast<SlideFader*>(MakeFader<BottomUpFader>(setUp))
                                   : static_cast<SlideFader*>(MakeFader<RightLeftFader>(setUp));
    const int axis = c.vertical ? 1 : 0;
    auto* t = fader->transform();
    // The position is set after the fader woke, so the rest place has to be read when a fade
    // starts. Without invert, the vertical slide rests at 20 and starts at 20 - 100 = -80; the
    // horizontal one rests at 10 and starts at -90.
    t->SetLocalPosition({10, 20, 0});
    const float rest = t->localPosition()[axis];
    int finished = 0;
    fader->FadeIn([&] { ++finished; });
    EXPECT_FLOAT_EQ(t->localPosition()[axis], rest + c.startOffset);
    harness.StepSeconds(0.1);
    EXPECT_EQ(finished, 0);
    const float halfway = t->localPosition()[axis] - rest;
    // A positive product means the window is still on the side it came from, and the smaller
    // distance means it has moved closer to rest.
    EXPECT_TRUE(halfway * c.startOffset > 0 && std::abs(halfway) < std::abs(c.startOffset)) << halfway;
    // The slide has had 0.22 s by now, a little more than it needs, so it must stand exactly at
    // rest.
    harness.StepSeconds(0.12);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(t->localPosition()[axis], rest);

    fader->FadeOut([&] { ++finished; });
    harness.StepSeconds(0.1);
    const float leaving = t->localPosition()[axis] - rest;
    EXPECT_TRUE(leaving * c.startOffset > 0) << "leaves the way it came: " << leaving;
    harness.StepSeconds(0.12);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(t->localPosition()[axis], rest) << "put back where it was once out of sight";
  }
}

TEST(SlideFaders, TheDeltaIsNegatedOnceWhenCreated) {
  EngineHarness harness;
  auto* fader = MakeFader<BottomUpFader>([](SlideFader& f) { f.delta = 100; });
  // Waking turns 100 into -100. A second negation on switching the object back on would restore
  // 100 and bring the window in from the other side.
  fader->gameObject()->SetActive(false);
  fader->gameObject()->SetActive(true);
  EXPECT_EQ(fader->Delta(), -100);
}

TEST(SlideFaders, RunOnGameTime) {
  EngineHarness harness;
  auto* fader = MakeFader<BottomUpFader>([](SlideFader& f) { f.delta = 100; });
  platform::Time::SetTimeScale(0.5f);
  int finished = 0;
  fader->FadeIn([&] { ++finished; });
  harness.StepSeconds(0.3);
  EXPECT_EQ(finished, 0) << "0.3 s of real time is 0.15 s of game time";
  // In all 0.45 s of real time at half speed make 0.225 s of game time, enough for the slide to
  // end.
  harness.StepSeconds(0.15);
  EXPECT_EQ(finished, 1);
  // The time scale is a static setting, so it is put back by hand. The EXPECT checks above let the
  // test run on to here even after one fails.
  platform::Time::SetTimeScale(1.0f);
}

TEST(BumpCrossFader, PopsInWithAQuickerFadeAndShrinksWhileFadingOut) {
  EngineHarness harness;
  auto* fader = MakeFader<BumpCrossFader>();
  auto* group = fader->GetComponent<platform::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "added when created";
  int finished = 0;
  fader->FadeIn([&] { ++finished; });
  EXPECT_FLOAT_EQ(fader->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  // The two parts of the entrance end apart: opacity is full by 0.11 s, while the callback waits
  // for the scale, which is done by 0.21 s.
  harness.StepSeconds(0.11);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the fade takes 0.1 s";
  EXPECT_EQ(finished, 0) << "the pop takes 0.2 s";
  harness.StepSeconds(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(fader->transform()->localScale().x, 1.0f);

  fader->FadeOut([&] { ++finished; });
  // At 0.08 s opacity and scale are both on their way down. By 0.18 s the fade is over, the scale
  // is left at 0.9 and the object is switched off.
  harness.StepSeconds(0.08);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  EXPECT_LT(fader->transform()->localScale().x, 1.0f);
  harness.StepSeconds(0.1);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_NEAR(fader->transform()->localScale().x, 0.9f, 1e-4f);
  EXPECT_FALSE(fader->gameObject()->activeSelf());
}

TEST(DefaultFader, FinishesAtOnce) {
  EngineHarness harness;
  auto* fader = MakeFader<DefaultFader>();
  int finished = 0;
  // No step is taken in this test, so both callbacks must run before FadeIn and FadeOut return.
  fader->FadeIn([&] { ++finished; });
  fader->FadeOut([&] { ++finished; });
  EXPECT_EQ(finished, 2);
}

// No CloudsTransition is in the scene here. The fader still has to call back, or whoever waits for
// the end of the fade would wait for ever.
TEST(CloudsFader, WithoutCloudsFinishesAtOnce) {
  EngineHarness harness;
  auto* fader = MakeFader<CloudsFader>();
  int finished = 0;
  fader->FadeIn([&] { ++finished; });
  fader->FadeOut([&] { ++finished; });
  EXPECT_EQ(finished, 2);
}

TEST(CloudsFader, ShowsTheWindowBehindTheCloudsAfterItsDurationOfRealTime) {
  EngineHarness harness;
  auto cloudsObject = platform::GameObject::Create("Clouds");
  cloudsObject->AddComponent<platform::anim::Animator>();
  auto* clouds = cloudsObject->AddComponent<Clouds::CloudsTransition>();
  auto* fader = MakeFader<CloudsFader>();
  // Game time stands still, so a fade counted in it would never end. The callback is due between
  // 0.9 and 1.1 s of real time.
  platform::Time::SetTimeScale(0.0f);
  int finished = 0;
  fader->FadeIn([&] { ++finished; });
  // The window is off while the clouds are shown, and is on again by the time the fade has
  // finished.
  EXPECT_FALSE(fader->gameObject()->activeSelf());
  EXPECT_TRUE(clouds->IsShown());
  harness.StepSeconds(0.9);
  EXPECT_EQ(finished, 0);
  harness.StepSeconds(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(fader->gameObject()->activeSelf());
  EXPECT_FALSE(clouds->IsShown());

  fader->FadeOut([&] { ++finished; });
  EXPECT_TRUE(clouds->IsShown());
  harness.StepSeconds(1.1);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(clouds->IsShown());
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace Cadmora::Ui::Faders
