#pragma once
// A local stand-in for the phone's system settings, read through the platform
// bridge (the string getter of the system settings). The desktop program has no
// such settings, so every name reads as unset unless a test sets it; a test may
// also make reads fail, as a broken bridge would.
#include <optional>
#include <string>
#include <string_view>

namespace platform::vendors {

class AndroidSystemSettings {
 public:
  // The setting's text, or none when it is unset. Throws std::runtime_error while
  // a read error is scripted.
  static std::optional<std::string> GetString(std::string_view name);

  // ---- scripting ----
  static void Set(std::string_view name, std::optional<std::string> value);
  static void SetReadError(std::optional<std::string> message);
  // Unsets everything and clears a scripted error.
  static void Reset();
};

}  // namespace platform::vendors
