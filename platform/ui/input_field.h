#pragma once
// InputField: a one-line text field. A click gives it the keyboard; typed text is
// appended, Backspace removes the last character, Enter (or a click elsewhere,
// or DeactivateInputField) ends the edit, which raises onEndEdit with the text.
// Its textComponent shows the text.
#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1 };

  Ref<Text> textComponent;
  ContentType contentType = ContentType::Standard;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  // The field with the keyboard, or null.
  static InputField* focused();

  void ActivateInputField();
  void DeactivateInputField();

  Event<const std::string&>& onValueChanged() { return onValueChanged_; }
  Event<const std::string&>& onEndEdit() { return onEndEdit_; }

  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(reflect::Reflector& r) override;

 private:
  void Show();
  void Append(const std::string& typed);
  bool Accepts(char c, const std::string& before) const;

  std::string text_;
  bool focused_ = false;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
  ListenerToken typedToken_{}, keyToken_{};
};

}  // namespace platform::ui
