#pragma once
// TextInput: typed text and the editing keys from the window, for the text field
// that has the keyboard. The window's handler raises them on the main thread as
// SDL reports them; the harness raises them directly.
#include <string>

#include "platform/core/event.h"

namespace platform::input {

enum class EditKey { Backspace, Submit };

class TextInput {
 public:
  static Event<const std::string&>& typed();
  static Event<EditKey>& keys();
  static void Type(const std::string& text) { typed().Invoke(text); }
  static void Press(EditKey key) { keys().Invoke(key); }
};

}  // namespace platform::input
