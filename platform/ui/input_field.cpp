/*
 * Edits one line of text while the field holds the keyboard focus. ActivateInputField takes the
 * focus from any other field and subscribes to typed text and edit keys; DeactivateInputField
 * undoes both and reports the final text. Typing and erasing go through SetText, which updates the
 * label and then notifies.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/input/text_input.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace platform::ui {

VANTRELS_ENUM_NAMES(InputField::ContentType, {{InputField::ContentType::Standard, "Standard"},
                                              {InputField::ContentType::IntegerNumber, "IntegerNumber"}});
VANTRELS_REGISTER(InputField, platform::ui::Selectable);

namespace {
Ref<InputField>& Focus() {
  static Ref<InputField> focus;
  return focus;
}
}  // namespace

InputField* InputField::focused() { return Focus().TryGet(); }

void InputField::Reflect(reflect::Reflector& r) {
  Selectable::Reflect(r);
  r.Ref("textComponent", textComponent);
  r.Field("contentType", contentType);
  r.Field("text", text_);
}

void InputField::Show() {
  if (auto* label = textComponent.TryGet()) label->SetText(text_);
}

void InputField::SetText(std::string text) {
  // Unchanged text raises no event, so typing that is refused entirely stays silent.
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  Show();
}

// Here before is the text the character would follow, so a minus sign fits only at the start:
// typing "-1-2" into an empty integer field gives "-12".
bool InputField::Accepts(char c, const std::string& before) const {
  if (contentType == ContentType::Standard) return c != '\n' && c != '\r';
  return (c >= '0' && c <= '9') || (c == '-' && before.empty());
}

void InputField::Append(const std::string& typed) {
  std::string next = text_;
  for (char c : typed)
    if (Accepts(c, next)) next += c;
  // Handing over the whole result at once raises one change event per batch of typed text.
  SetText(std::move(next));
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // The other field's onEndEdit is raised before this one takes the focus.
  if (auto* other = focused(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  Focus() = Ref<InputField>::FromThis(this);
  // Both listeners capture this, so they must be removed before the field goes away.
  typedToken_ = input::TextInput::typed().AddListener([this](const std::string& t) { Append(t); });
  keyToken_ = input::TextInput::keys().AddListener([this](input::EditKey key) {
    if (key == input::EditKey::Submit) {
      DeactivateInputField();
    } else if (!text_.empty()) {
      // Whole UTF-8 characters: drop continuation bytes with the lead byte.
      size_t end = text_.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
      // For "a" followed by a two-byte character, end moves from 2 to the lead byte at 1, and "a"
      // remains.
      SetText(text_.substr(0, end));
    }
  });
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event below, so a listener that deactivates the field again returns at the
  // guard.
  focused_ = false;
  input::TextInput::typed().RemoveListener(typedToken_);
  input::TextInput::keys().RemoveListener(keyToken_);
  if (Focus().raw() == this) Focus() = Ref<InputField>();
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
  // Nothing is raised from a field that is going away.
  if (!focused_) return;
  focused_ = false;
  input::TextInput::typed().RemoveListener(typedToken_);
  input::TextInput::keys().RemoveListener(keyToken_);
  if (Focus().raw() == this) Focus() = Ref<InputField>();
}

}  // namespace platform::ui
