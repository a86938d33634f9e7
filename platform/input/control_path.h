#pragma once
// A binding path "<Layout>/control": "<Pointer>/press", "<Mouse>/leftButton",
// "<Keyboard>/leftCtrl". The layout "Pointer" stands for every pointer device (mouse
// and touchscreen). Names compare without regard to case, as binding paths do.
// A path this system has no device for parses, but matches nothing: the binding is
// simply never actuated, rather than failing the whole asset.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_types.h"

namespace platform::input {

struct ControlPath {
  std::string layout;   // "Pointer", "Mouse", "Touchscreen", "Keyboard"
  std::string control;  // "press", "position", "leftButton", a key

  // None when the text is not of the form "<Layout>/control".
  static std::optional<ControlPath> Parse(std::string_view path);

  bool MatchesDevice(DeviceKind device) const;
  bool Matches(const ControlChange& change) const;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform::input
