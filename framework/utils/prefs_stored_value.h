#pragma once
// PrefsStoredValue<T>: a typed value kept in the engine's key-value preferences
// under "local:" + key, as its text form ("True"/"False" for flags, an
// enumeration's member name, numbers in their invariant text).
//
// The entry is written at construction when it is missing, and on every write
// of the value (also when the value did not change); it is never deleted. A
// stored text that cannot be converted ends the construction with an error and
// leaves the stored text as it was.
#include <charconv>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/reflect/enum_names.h"

namespace Cadmora::Utils {

namespace prefs_detail {

// The full type name the messages quote, in the system's own spelling.
std::string TypeDisplayName(const std::type_info& type);
template <class T>
std::string FullNameOf() {
  if constexpr (std::is_same_v<T, bool>)
    return "System.Boolean";
  else if constexpr (std::is_same_v<T, int>)
    return "System.Int32";
  else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>)
    return "System.Int64";
  else if constexpr (std::is_same_v<T, float>)
    return "System.Single";
  else if constexpr (std::is_same_v<T, double>)
    return "System.Double";
  else if constexpr (std::is_same_v<T, std::string>)
    return "System.String";
  else
    return TypeDisplayName(typeid(T));
}

// Flags ignore case and surrounding white space, as the platform's conversion does.
bool ParseFlag(std::string_view text);
long long ParseInteger(std::string_view text);
double ParseReal(std::string_view text);

template <class T>
T FromText(const std::string& text) {
  if constexpr (std::is_same_v<T, bool>) {
    return ParseFlag(text);
  } else if constexpr (std::is_enum_v<T>) {
    if (auto parsed = platform::reflect::EnumNames<T>::Parse(text)) return *parsed;
    return static_cast<T>(ParseInteger(text));  // a member's number is accepted too
  } else if constexpr (std::is_integral_v<T>) {
    long long value = ParseInteger(text);
    if (value < static_cast<long long>(std::numeric_limits<T>::min()) ||
        value > static_cast<long long>(std::numeric_limits<T>::max()))
      throw std::out_of_range("Value was either too large or too small for " + FullNameOf<T>() + ".");
    return static_cast<T>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(ParseReal(text));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else {
    static_assert(sizeof(T) == 0, "PrefsStoredValue keeps flags, enumerations, numbers and texts");
  }
}

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_enum_v<T>)
    return platform::reflect::EnumToString(value);
  else if constexpr (std::is_same_v<T, std::string>)
    return value;
  else
    return platform::ToText(value);
}

}  // namespace prefs_detail

template <class T>
class PrefsStoredValue {
 public:
  using ChangeCallback = std::function<void(const T&)>;

  // Restores the value (storing the default when there is no entry) and calls
  // the callback once with it.
  PrefsStoredValue(std::string key, ChangeCallback onChange, T defaultValue)
      : key_(std::move(key)),
        onChange_(onChange ? std::move(onChange) : [](const T&) {}),
        value_(Restore(defaultValue)) {
    onChange_(value_);
  }
  PrefsStoredValue(std::string key, T defaultValue)
      : PrefsStoredValue(std::move(key), nullptr, std::move(defaultValue)) {}

  const T& Value() const { return value_; }
  // Stores, saves and reports the value, every time.
  void SetValue(T value) {
    value_ = std::move(value);
    Save(value_);
    onChange_(value_);
  }

  std::string FullKey() const { return "local:" + key_; }
  const std::string& key() const { return key_; }

 private:
  T Restore(const T& defaultValue) {
    const std::string fullKey = FullKey();
    if (!platform::PlayerPrefs::HasKey(fullKey)) {
      Save(defaultValue);
      return defaultValue;
    }
    const std::string text = platform::PlayerPrefs::GetString(fullKey);
    try {
      return prefs_detail::FromText<T>(text);
    } catch (const std::exception& e) {
      const std::string name = prefs_detail::FullNameOf<T>();
      platform::Debug::LogError("Failed to convert type " + name + " to string");
      platform::Debug::LogException(e);
      throw std::runtime_error(name + " is not supported in PrefsStoredValue");
    }
  }
  void Save(const T& value) { platform::PlayerPrefs::SetString(FullKey(), prefs_detail::ToText(value)); }

  std::string key_;
  ChangeCallback onChange_;
  T value_;
};

}  // namespace Cadmora::Utils
