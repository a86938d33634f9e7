#pragma once
// The system's text forms, in an invariant culture: "True"/"False",
// floats in shortest round-trip form, and the composite formatter of its texts
// ("{0}", "{1,5}", "{0:F2}", "{0:N1}", "{0:X2}", "{0:D3}", "{{", "}}").
//
// Nothing here reads the machine's locale: digits come from std::to_chars, which is
// locale-free by definition. printf/iostreams were rejected for that reason.
//
// Rounding follows the .NET Core 3.0+ formatter, whose rules the game's texts were written for:
// - standard formats (F, N, E, G with a precision, P) print the exact binary value
//   correctly rounded, exact ties to even: 1.005 "F2" -> "1.00" (1.005 is really
//   1.00499999...), 2.5 "F0" -> "2", 0.125 "F2" -> "0.12". std::to_chars with a
//   precision is exactly that rounding.
// - custom formats ("0.00", "#,##0") first take 15 significant digits (7 for float),
//   then round that digit string half away from zero, as .NET does for
//   compatibility: 1.005 "0.00" -> "1.01", 2.5 "0" -> "3".
//
// Misuse (a missing argument index, an unbalanced brace, "X" of a float) throws
// FormatError with .NET's message, as String.Format does.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace format_detail {
template <class T>
concept CharType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;
// signed char / unsigned char (std::uint8_t) are numbers: colour bytes print as "{0:X2}".
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !CharType<T>;
}  // namespace format_detail

// One argument of Format, kept with its kind: the kind decides the text. "{0}" of a
// float is the shortest float text (0.1f -> "0.1"), "{0:X2}" of a negative int32 is its
// 32-bit two's complement, as in .NET. Strings are viewed, not copied: a FormatArg
// lives only for the Format call it is built for.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, String };

  template <format_detail::Integer T>
  FormatArg(T value) : bytes_(sizeof(T)) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }
  FormatArg(float value) : kind_(Kind::Float), float_(value) {}
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}
  FormatArg(bool value) : kind_(Kind::Bool), bool_(value) {}
  FormatArg(char value) : kind_(Kind::Char), char_(value) {}
  FormatArg(std::string_view value) : kind_(Kind::String), text_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::String), text_(value) {}
  FormatArg(const char* value) : kind_(Kind::String), text_(value ? value : "") {}
  // Enumerations are not formatted: the caller gives the member name or the number,
  // because the game's texts print names and we must not guess which is meant.
  template <class T>
  requires std::is_enum_v<T> FormatArg(T)
  = delete;

  Kind kind() const { return kind_; }
  std::int64_t signedValue() const { return signed_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  float floatValue() const { return float_; }
  double doubleValue() const { return double_; }
  bool boolValue() const { return bool_; }
  int bytes() const { return bytes_; }
  std::string_view text() const { return kind_ == Kind::Char ? std::string_view(&char_, 1) : text_; }

  // Appends this argument formatted with `spec` ("" for the default form).
  void AppendTo(std::string& out, std::string_view spec) const;

 private:
  Kind kind_;
  int bytes_ = 0;
  union {
    std::int64_t signed_;
    std::uint64_t unsigned_;
    float float_;
    double double_;
    bool bool_;
    char char_;
  };
  std::string_view text_;
};

// The composite formatter over an argument list.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(pattern, list);
}

// One value with one format specifier, as value.ToString(spec): ToText(1234.5, "N1").
std::string ToText(const FormatArg& value, std::string_view spec);

// Default text forms.
std::string ToText(bool value);    // "True" / "False"
std::string ToText(double value);  // shortest round trip: "150", "1.5", "1E+15", "NaN", "-Infinity"
std::string ToText(float value);   // float shortest form: 0.1f -> "0.1", 1e7f -> "1E+07"
template <format_detail::Integer T>
std::string ToText(T value) {
  return ToText(FormatArg(value), "");
}

}  // namespace platform
