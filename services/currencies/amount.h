#pragma once
// Amount: a quantity of some currency, one double. It converts from int32 and
// double and back to double implicitly, as counters, configuration and saves mix
// all three.
//
// Equality and order are total, so amounts can key tables and be sorted: NaN
// equals NaN and lies below every number, and -0 equals +0. The built-in double
// order was rejected because NaN would compare unequal to itself and unordered
// with everything, which breaks "spend when the balance is not below the price".
//
// ToString is the compact counter text: 999 -> "999", 1500 -> "1.50k",
// 2000000 -> "2.00M", up to "Gg" (10^45), beyond that "Infinity".
#include <any>
#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace Cadmora::Currencies {

template <class T>
concept AmountArithmetic = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

class Amount {
 public:
  // Suffixes of the compact text by steps of a thousand; the first is never shown.
  static constexpr std::array<std::string_view, 16> Postfixes{"",  "k",  "M",  "B",  "T",  "P",  "E",  "Z",
                                                              "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

  constexpr Amount() = default;
  constexpr Amount(int value) : value_(value) {}
  constexpr Amount(double value) : value_(value) {}
  // Other number types (int64, float, ...) as the double nearest to them.
  template <AmountArithmetic T>
  constexpr Amount(T value) : value_(static_cast<double>(value)) {}
  constexpr operator double() const { return value_; }

  constexpr double value() const { return value_; }

  bool Equals(const Amount& other) const { return Compare(value_, other.value_) == 0; }
  // True only for an Amount of equal value.
  bool Equals(const std::any& other) const;
  // -1, 0 or 1 in the order above.
  int CompareTo(const Amount& other) const { return Compare(value_, other.value_); }
  // 1 for an empty argument, the order above for an Amount; anything else throws
  // std::invalid_argument("Object must be of type Amount").
  int CompareTo(const std::any& other) const;
  // Agrees with Equals: every NaN hashes alike, and so do -0 and +0.
  std::size_t GetHashCode() const;

  std::string ToString() const;

  friend bool operator==(const Amount& a, const Amount& b) { return a.Equals(b); }
  friend std::weak_ordering operator<=>(const Amount& a, const Amount& b) { return a.CompareTo(b) <=> 0; }
  friend Amount operator+(const Amount& a, const Amount& b) { return Amount(a.value_ + b.value_); }
  friend Amount operator-(const Amount& a, const Amount& b) { return Amount(a.value_ - b.value_); }

  // With a plain number on either side the number is taken as an Amount; without
  // these, `amount + 1` would be ambiguous between the two implicit conversions.
  template <AmountArithmetic T>
  friend bool operator==(const Amount& a, T b) {
    return a == Amount(static_cast<double>(b));
  }
  template <AmountArithmetic T>
  friend std::weak_ordering operator<=>(const Amount& a, T b) {
    return a <=> Amount(static_cast<double>(b));
  }
  template <AmountArithmetic T>
  friend Amount operator+(const Amount& a, T b) {
    return a + Amount(static_cast<double>(b));
  }
  template <AmountArithmetic T>
  friend Amount operator+(T a, const Amount& b) {
    return Amount(static_cast<double>(a)) + b;
  }
  template <AmountArithmetic T>
  friend Amount operator-(const Amount& a, T b) {
    return a - Amount(static_cast<double>(b));
  }
  template <AmountArithmetic T>
  friend Amount operator-(T a, const Amount& b) {
    return Amount(static_cast<double>(a)) - b;
  }

 private:
  static int Compare(double a, double b);

  double value_ = 0.0;
};

}  // namespace Cadmora::Currencies

template <>
struct std::hash<Cadmora::Currencies::Amount> {
  std::size_t operator()(const Cadmora::Currencies::Amount& amount) const { return amount.GetHashCode(); }
};
