#pragma once
// The value of one event parameter, kept with its exact type, because platforms
// choose by type (the app-analytics platform sends a 32-bit float as a number and
// a flag as its text). "Other objects" are known only by their text form. A value
// may be absent (a null): platforms that cannot send one report an error.
//
// AnalyticsParameters keeps insertion order: the order reaches the services and
// the log.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/ordered_map.h"
#include "services/analytics/decimal.h"

namespace Cadmora::Analytics {

// An object of another type, by its text form.
struct ObjectText {
  std::string text;
  friend bool operator==(const ObjectText&, const ObjectText&) = default;
};

class AnalyticsValue {
 public:
  using Storage =
      std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, Decimal, std::string, ObjectText>;

  AnalyticsValue() = default;  // absent
  AnalyticsValue(std::nullptr_t) {}
  AnalyticsValue(bool value) : value_(value) {}
  // Integers keep their width: up to 32 bits is an int32, wider an int64. Unsigned
  // 64-bit values do not convert implicitly: they may not fit.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !(std::is_unsigned_v<T> && sizeof(T) == 8))
      AnalyticsValue(T value) {
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
      value_ = static_cast<std::int32_t>(value);
    else
      value_ = static_cast<std::int64_t>(value);
  }
  AnalyticsValue(float value) : value_(value) {}
  AnalyticsValue(double value) : value_(value) {}
  AnalyticsValue(Decimal value) : value_(value) {}
  AnalyticsValue(std::string value) : value_(std::move(value)) {}
  AnalyticsValue(const char* value) : value_(std::string(value ? value : "")) {}
  AnalyticsValue(ObjectText value) : value_(std::move(value)) {}

  bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }
  const Storage& storage() const { return value_; }

  // The value's text form ("True", "42", "1.5", "1.50", the text itself), or none
  // when the value is absent.
  std::optional<std::string> Text() const;

  friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

 private:
  Storage value_;
};

using AnalyticsParameters = platform::OrderedMap<std::string, AnalyticsValue>;

}  // namespace Cadmora::Analytics
