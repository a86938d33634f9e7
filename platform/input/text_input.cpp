/*
 * Keeps one shared event for typed text and one for editing keys, each created on first use.
 */
#include "platform/input/text_input.h"

namespace platform::input {

Event<const std::string&>& TextInput::typed() {
  static Event<const std::string&> event;
  return event;
}

Event<EditKey>& TextInput::keys() {
  static Event<EditKey> event;
  return event;
}

}  // namespace platform::input
