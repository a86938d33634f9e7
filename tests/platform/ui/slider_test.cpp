/*
 * Checks how a slider and a dropdown force a value into its allowed range and when their listeners
 * hear of it. Both report a change when the stored value really moves, whether a setter or a new
 * limit moved it.
 */
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui {
namespace {

TEST(Slider, ValuesAreCleanedToTheRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, value;
  };
  // Halves round to the even neighbour: 3.5 gives 4 but 2.5 gives 2. NAN falls back to the
  // minimum, and so does 7 in the reversed range from 5 to -5.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},    {0, 1, false, 7, 1},  {0, 10, true, 3.5f, 4},
      {0, 10, true, 2.5f, 2},      {-5, 5, false, NAN, -5}, {5, -5, false, 7, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    Slider slider;
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.value);
  }
}

TEST(Slider, NarrowingTheRangeReportsTheClampedValue) {
  Slider slider;
  slider.SetMaxValue(10.0f);
  slider.SetValue(8.0f);
  std::vector<float> changes;
  slider.onValueChanged().AddListener([&](float v) { changes.push_back(v); });
  // The value is already 8, so nothing is reported.
  slider.SetValue(8.0f);
  slider.SetMaxValue(5.0f);
  slider.SetValueWithoutNotify(1.0f);
  EXPECT_EQ(changes, (std::vector<float>{5.0f}));
  // The value 1 in a range from 0 to 5 is 1 / 5 = 0.2.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.2f);
}

TEST(Dropdown, ValueFollowsTheOptionsAndTheCaptionShowsIt) {
  test::UiScene ui;
  auto go = GameObject::Create("Dropdown");
  auto* dropdown = go->AddComponent<Dropdown>();
  auto* caption = go->AddComponent<Text>();
  dropdown->SetCaptionText(Ref<Text>::FromThis(caption));
  std::vector<int> changes;
  dropdown->onValueChanged().AddListener([&](int v) { changes.push_back(v); });

  // Filling the list shows option 0 in the caption without notifying listeners.
  dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  EXPECT_EQ(caption->text(), "Low");
  dropdown->SetValue(2);
  EXPECT_EQ(caption->text(), "High");
  dropdown->SetValue(9);  // clamped to the last option: no change
  // This clamps to 0, the second and last reported change; clearing then finds the value already
  // 0.
  dropdown->SetValue(-1);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "");
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace platform::ui
