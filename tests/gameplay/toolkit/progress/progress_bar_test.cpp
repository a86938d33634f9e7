/*
 * Checks two progress bars that turn a progress number into a visible size, one through an image's
 * fill amount and one through a rectangle's width. Progress is reported as it was given, while the
 * view is mapped so that a sliver stays at zero. The fixture records the events of the image bar;
 * the size bar is built inside the one test that needs it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/toolkit/progress/progress_bar.h"
#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"
#include "platform/ui/canvas.h"

using namespace platform;
using NorwickGames::Quenby::Ui::ImageFillProgressBar;
using NorwickGames::Quenby::Ui::SizeDeltaProgressBar;

namespace {

class ProgressBars : public ::testing::Test {
 protected:
  void SetUp() override {
    go = GameObject::Create("Bar");
    // Inactive until fillImage is set, so the bar doesn't start without its image.
    go->SetActive(false);
    image = go->AddComponent<ui::Image>();
    bar = go->AddComponent<ImageFillProgressBar>();
    bar->fillImage = Ref<ui::Image>::FromThis(image);
    go->SetActive(true);
    bar->OnProgressUpdated.AddListener([this](float p) { updates.push_back(p); });
    bar->OnProgressFulfilled.AddListener([this] { ++fulfilled; });
  }
  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> go;
  ui::Image* image = nullptr;
  ImageFillProgressBar* bar = nullptr;
  std::vector<float> updates;
  int fulfilled = 0;
};

// The view runs from i / maximum at zero to 1 at the maximum. For maximum 0.5 and progress 0.25 it
// starts at 0.14 and adds half of the remaining 0.86, giving 0.57. Being full has some slack:
// 0.995 of 1 already counts, although its view is still below 1.
TEST_F(ProgressBars, TheViewNeverShowsLessThanTheSliverAndIsFullFromTheMaximum) {
  struct Case {
    float maximum;
    float progress;
    float view;
    bool full;
  };
  const float i = 0.07f;
  const Case cases[] = {
      {1.0f, 0.0f, i, false},
      {1.0f, 0.5f, i + 0.5f * (1 - i), false},
      {1.0f, 0.995f, i + 0.995f * (1 - i), true},
      {1.0f, 1.5f, 1.0f, true},
      {1.0f, -1.0f, i, false},
      {0.5f, 0.25f, i / 0.5f + 0.5f * (1 - i / 0.5f), false},
      {0.5f, 0.5f, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.maximum << " " << c.progress);
    bar->maximumViewValue = c.maximum;
    EXPECT_NEAR(bar->GetViewValue(c.progress), c.view, 1e-5f);
    int before = fulfilled;
    bar->SetCurrentProgressTo(c.progress);
    EXPECT_EQ(fulfilled - before, c.full ? 1 : 0);
    // Listeners get the number unclamped, even 1.5 or -1.
    EXPECT_EQ(updates.back(), c.progress);
  }
}

TEST_F(ProgressBars, TheImageShowsTheSliverTwiceAndTheSizeViewOnce) {
  bar->Init(0.0f);
  // The view value goes through the mapping a second time: 0 becomes 0.07, and that becomes 0.07 +
  // 0.07 * 0.93 = 0.1351.
  EXPECT_NEAR(image->fillAmount(), 0.07f + 0.07f * 0.93f, 1e-5f);
  bar->Init(1.0f);
  EXPECT_NEAR(image->fillAmount(), 1.0f, 1e-6f);
  EXPECT_EQ(fulfilled, 1);
  bar->Init(1.0f);
  EXPECT_EQ(fulfilled, 2) << "every setting that keeps the bar full";

  auto holder = GameObject::Create("Sized");
  holder->AddComponent<ui::Canvas>();
  auto bodyObject = GameObject::Create("Body");
  auto* body = bodyObject->AddComponent<ui::RectTransform>();
  bodyObject->transform()->SetParent(holder->transform(), false);
  body->SetSizeDelta({200, 20});
  auto fillObject = GameObject::Create("Fill");
  fillObject->transform()->SetParent(bodyObject->transform(), false);
  auto* fill = fillObject->AddComponent<ui::RectTransform>();
  fill->SetSizeDelta({200, 20});
  holder->SetActive(false);
  auto* sized = holder->AddComponent<SizeDeltaProgressBar>();
  sized->body = Ref<ui::RectTransform>::FromThis(body);
  sized->fillTransform = Ref<ui::RectTransform>::FromThis(fill);
  holder->SetActive(true);
  sized->Init(0.0f);
  // Mapped once here: 200 * 0.07 = 14 wide at zero, and 200 * 0.535 = 107 at one half below. The
  // height stays as it was.
  EXPECT_NEAR(fill->rect().width, 200 * 0.07f, 1e-3f);
  EXPECT_NEAR(fill->rect().height, 20.0f, 1e-4f);
  sized->Init(0.5f);
  EXPECT_NEAR(fill->rect().width, 200 * (0.07f + 0.5f * 0.93f), 1e-3f);
}

TEST_F(ProgressBars, AnimatedChangesTakeTheirTimeAndANewerOneEndsTheOlder) {
  bar->Init(0.0f);
  auto first = bar->UpdateProgressTo(1.0f);  // 0.5 s
  harness.StepSeconds(0.25);
  EXPECT_NEAR(bar->CurrentProgress(), 0.5f, 0.05f) << "in-out quadratic: halfway at half time";
  EXPECT_FALSE(first.IsCompleted());
  float reached = bar->CurrentProgress();
  // Starts from the progress reached, not from the old target, so the bar doesn't jump.
  auto second = bar->UpdateProgressTo(0.0f, 1.0f);
  EXPECT_TRUE(first.IsCompleted()) << "replaced: done at once, at the progress reached";
  EXPECT_EQ(bar->CurrentProgress(), reached);
  harness.StepSeconds(0.5);
  EXPECT_LT(bar->CurrentProgress(), reached);
  EXPECT_GT(bar->CurrentProgress(), 0.0f);
  EXPECT_FALSE(second.IsCompleted());
  harness.StepSeconds(0.55);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(bar->CurrentProgress(), 0.0f);
  // The first change was heading for 1 but was replaced on the way, so the bar never filled.
  EXPECT_EQ(fulfilled, 0);

  auto toFull = bar->UpdateProgressTo(1.0f, 0.2f);
  harness.StepSeconds(0.25);
  EXPECT_TRUE(toFull.IsCompleted());
  // Not an exact count, because more than one animated step near the end may already count as
  // full.
  EXPECT_GE(fulfilled, 1) << "the bar reports when it fills";
}

}  // namespace
