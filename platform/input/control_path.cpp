/*
 * Splits a binding path into layout and control, then matches input changes against both, ignoring
 * letter case.
 */
#include "platform/input/control_path.h"

#include <cctype>

namespace platform::input {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values other than EOF, hence the unsigned char casts.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::optional<ControlPath> ControlPath::Parse(std::string_view path) {
  if (path.size() < 4 || path.front() != '<') return std::nullopt;
  auto close = path.find('>');
  // The length test must come before path[close + 1] is read; close == 1 means an empty layout.
  if (close == std::string_view::npos || close == 1 || close + 2 > path.size() || path[close + 1] != '/')
    return std::nullopt;
  ControlPath parsed;
  // In "<Mouse>/leftButton" close is 6, so the layout is characters 1 to 5 and the control starts
  // at 8.
  parsed.layout = std::string(path.substr(1, close - 1));
  parsed.control = std::string(path.substr(close + 2));
  if (parsed.control.empty()) return std::nullopt;
  return parsed;
}

bool ControlPath::MatchesDevice(DeviceKind device) const {
  if (EqualsIgnoringCase(layout, "Pointer")) return device == DeviceKind::Mouse || device == DeviceKind::Touchscreen;
  return EqualsIgnoringCase(layout, DeviceLayoutName(device));
}

bool ControlPath::Matches(const ControlChange& change) const {
  return MatchesDevice(change.device) && EqualsIgnoringCase(control, change.control);
}

}  // namespace platform::input
