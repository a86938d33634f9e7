/*
 * Turns stored preference text into flags and numbers for PrefsStoredValue. Each parser trims the
 * text, converts it and throws invalid_argument unless the whole text fits; the Restore method
 * logs that error and throws its own.
 */
#include "framework/utils/prefs_stored_value.h"

#include <cctype>

#include "platform/core/object.h"

namespace Cadmora::Utils::prefs_detail {
namespace {

// The result is a view into the caller's text and must not outlive it. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Being noreturn lets ParseFlag end with this call and no return value.
[[noreturn]] void NotValid(std::string_view text, const char* what) {
  throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid " + what + ".");
}

}  // namespace

std::string TypeDisplayName(const std::type_info& type) { return platform::DottedTypeName(type); }

bool ParseFlag(std::string_view text) {
  auto trimmed = Trim(text);
  if (EqualsIgnoringCase(trimmed, "True")) return true;
  if (EqualsIgnoringCase(trimmed, "False")) return false;
  NotValid(text, "Boolean");
}

long long ParseInteger(std::string_view text) {
  auto trimmed = Trim(text);
  // from_chars accepts a minus sign but not a plus, so "+5" needs this step to give 5.
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  long long value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The end check refuses trailing characters: "12abc" stops after 12. A number too big for long
  // long sets the error.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) NotValid(text, "integer");
  return value;
}

double ParseReal(std::string_view text) {
  auto trimmed = Trim(text);
  double value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) NotValid(text, "number");
  return value;
}

}  // namespace Cadmora::Utils::prefs_detail
