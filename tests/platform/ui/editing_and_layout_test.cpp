/*
 * Covers text entry, vertical stacking, drag scrolling and quality levels. Input field tests send
 * text through the static TextInput, which delivers it to whichever field has the focus, so a
 * field has to be tapped or activated before typing. The layout and scroll tests set up rectangles
 * by hand and check the positions and sizes that come out. Each test builds its own scene.
 */
#include <gtest/gtest.h>

#include "platform/input/text_input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/quality_settings.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "tests/platform/ui/ui_scene.h"

namespace platform::ui::test {
namespace {

using input::EditKey;
using input::TextInput;

// Holds what a test observes of one input field. The end-edit listener keeps a reference to this
// object, so it must neither move nor be destroyed while the field can still report.
struct Field {
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> ends;
};

// Puts the image, input field and label on one object; the image gives a tap something to hit. The
// reference f is captured by the listener and has to stay valid beyond this call.
void MakeField(GameObject& canvas, Field& f, float x,
               InputField::ContentType type = InputField::ContentType::Standard) {
  auto* image = AddImage(canvas, "Field", x, 100, 200, 60);
  f.field = image->gameObject()->AddComponent<InputField>();
  f.label = image->gameObject()->AddComponent<Text>();
  f.field->textComponent = Ref<Text>::FromThis(f.label);
  f.field->contentType = type;
  f.field->onEndEdit().AddListener([&f](const std::string& t) { f.ends.push_back(t); });
}

TEST(InputField, AClickTakesTheKeyboardTypingEditsAndEnterEndsTheEditOnce) {
  Field f;  // outlives the scene: a field still editing ends its edit when torn down
  UiScene ui;
  auto* canvas = CreateCanvas("Canvas");
  MakeField(*canvas, f, 100);
  TextInput::Type("ignored");  // no field has the keyboard
  EXPECT_EQ(f.field->text(), "");
  ui.harness.Tap({150, 130});
  ui.harness.Step();
  ASSERT_TRUE(f.field->isFocused());
  TextInput::Type("héllo");
  TextInput::Press(EditKey::Backspace);
  EXPECT_EQ(f.field->text(), "héll");
  // Three more presses remove "l", "l" and "é" from "héll". A byte-wise delete would leave half of
  // the two-byte "é" behind.
  TextInput::Press(EditKey::Backspace);
  TextInput::Press(EditKey::Backspace);
  TextInput::Press(EditKey::Backspace);
  EXPECT_EQ(f.field->text(), "h") << "the two bytes of é go together";
  EXPECT_EQ(f.label->text(), "h");
  TextInput::Press(EditKey::Submit);
  // The first Submit ended the edit and dropped the focus, so the second has no field to reach and
  // adds no entry.
  TextInput::Press(EditKey::Submit);
  EXPECT_EQ(f.ends, std::vector<std::string>{"h"});
  EXPECT_FALSE(f.field->isFocused());
}

TEST(InputField, ANumberFieldTakesDigitsAndALeadingMinusOnly) {
  Field f;
  UiScene ui;
  auto* canvas = CreateCanvas("Canvas");
  MakeField(*canvas, f, 100, InputField::ContentType::IntegerNumber);
  f.field->ActivateInputField();
  // The first minus is kept because it leads; "a", the second minus and the point are dropped one
  // by one, while the digits around them still go in.
  TextInput::Type("-1a2-3.5");
  EXPECT_EQ(f.field->text(), "-1235");
}

TEST(InputField, FocusMovesToTheNextFieldEndingTheEditOfTheFirst) {
  Field a, b;
  UiScene ui;
  auto* canvas = CreateCanvas("Canvas");
  MakeField(*canvas, a, 20);
  MakeField(*canvas, b, 300);
  a.field->ActivateInputField();
  TextInput::Type("1");
  // No Submit is sent: activating the second field is what ends the first one's edit, with the
  // text typed so far.
  b.field->ActivateInputField();
  TextInput::Type("2");
  EXPECT_EQ(a.ends, std::vector<std::string>{"1"});
  EXPECT_EQ(a.field->text(), "1");
  EXPECT_EQ(b.field->text(), "2");
  EXPECT_EQ(InputField::focused(), b.field);
}

TEST(VerticalLayoutGroup, StacksActiveChildrenFromTheTopAndFitsItsHeight) {
  UiScene ui;
  auto* canvas = CreateCanvas("Canvas");
  GameObject* listObject = nullptr;
  auto* list = AddRect(*canvas, "List", RectSetup{{0, 1}, {0, 1}, {0, 1}, {0, 900}, {300, 0}}, &listObject);
  auto* group = listObject->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  // Left, right, top, bottom: the width check below loses 5 + 5 and the height check gains 20 +
  // 20.
  group->padding = {5, 5, 20, 20};
  group->fitHeight = true;
  std::vector<RectTransform*> items;
  for (float h : {50.0f, 30.0f, 40.0f})
    items.push_back(AddRect(*listObject, "Item", RectSetup{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, h}}));
  items[1]->gameObject()->SetActive(false);
  group->Layout();
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 50 + 10 + 40 + 20);
  EXPECT_FLOAT_EQ(items[0]->anchoredPosition().y, -20);
  // Top padding, first item and one gap: 20 + 50 + 10 = 80, negative because y grows upwards. The
  // inactive item adds neither its height nor a second gap.
  EXPECT_FLOAT_EQ(items[2]->anchoredPosition().y, -80) << "the inactive item takes no room";
  // The items were created 10 wide; the group stretches them to 300 - 5 - 5 = 290.
  EXPECT_FLOAT_EQ(items[2]->rect().width, 290);
}

TEST(ScrollRect, ADragScrollsTheContentWithinItsRange) {
  UiScene ui;
  auto* canvas = CreateCanvas("Canvas");
  GameObject* viewObject = nullptr;
  AddRect(*canvas, "View", RectSetup{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {540, 400}}, &viewObject);
  viewObject->AddComponent<Image>();
  auto* scroll = viewObject->AddComponent<ScrollRect>();
  // Anchored and pivoted at the top edge of the view, so an anchored y of 0 shows the start and a
  // larger y moves the content up. The range is 1000 - 400 = 600.
  auto* content = AddRect(*viewObject, "Content", RectSetup{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
  scroll->content = Ref<RectTransform>::FromThis(content);
  EXPECT_FLOAT_EQ(scroll->ScrollRange(), 600);
  ui.harness.PointerDown({270, 100});
  ui.harness.Step();
  ui.harness.PointerMove({270, 300});
  ui.harness.Step();
  ui.harness.PointerMove({270, 350});
  ui.harness.Step();
  // The pointer has risen by 250 here. The bound is loose, so it does not fix how much of that the
  // start of the drag uses up.
  EXPECT_GT(content->anchoredPosition().y, 100.0f);
  // A total rise of 900 exceeds the range, so the content stops at 600. The pointer is far outside
  // the view by now, but the drag goes on.
  ui.harness.PointerMove({270, 1000});
  ui.harness.Step();
  ui.harness.PointerUp({270, 1000});
  ui.harness.Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600) << "no further than its end";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  // Position 1 is the end of the content and 0 its start; -3 is clamped to 0.
  scroll->SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST(QualitySettings, NamedLevelsAndARefusedIndexKeepsTheLevel) {
  UiScene ui;
  EXPECT_EQ(QualitySettings::names().size(), 6u);
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // Six levels make 5 the last valid index. The refused call logs a message and leaves the level
  // at the 1 set before.
  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(ui.harness.HasLogContaining("Quality level 9 does not exist"));
}

}  // namespace
}  // namespace platform::ui::test
