/*
 * Converts between decimal text, a scaled 64-bit integer and a double. Parse gathers the digits
 * into one integer and counts those after the point; ToString puts the point back from that count,
 * so trailing zeros survive the round trip. Comparison alone drops them, on temporary copies.
 */
#include "services/analytics/decimal.h"

#include <limits>
#include <stdexcept>

namespace Cadmora::Analytics {

namespace {

constexpr double PowerOfTen(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;  // exact up to 10^22, so exact for every scale allowed
}

// The same value with the trailing zeros of the fraction removed.
Decimal Normalized(const Decimal& d) {
  std::int64_t units = d.units();
  int scale = d.scale();
  // Zero loses its whole scale, so 0.00 equals 0; the scale test keeps 100 at scale 0 from
  // shrinking to 10.
  while (scale > 0 && units % 10 == 0) {
    units /= 10;
    --scale;
  }
  return Decimal(units, scale);
}

}  // namespace

Decimal::Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {
  if (scale < 0 || scale > MaxScale) throw std::invalid_argument("Decimal scale must be between 0 and 18");
}

Decimal Decimal::Parse(std::string_view text) {
  const std::string_view given = text;
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The magnitude is gathered unsigned so that the most negative value still fits.
  std::uint64_t magnitude = 0;
  int scale = 0;
  int digits = 0;
  bool point = false;
  // A negative number may reach 9223372036854775808, one more than a positive one.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') throw std::invalid_argument("Not a decimal number: '" + std::string(given) + "'");
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so the product cannot wrap: after 922337203685477580 a positive
    // number still takes the digit 7 but refuses 8.
    if (magnitude > (limit - digit) / 10)
      throw std::invalid_argument("Decimal out of range: '" + std::string(given) + "'");
    magnitude = magnitude * 10 + digit;
    ++digits;
    if (point) ++scale;
  }
  // Empty text, a lone sign or a lone point gets here with no digits.
  if (digits == 0 || scale > MaxScale)
    throw std::invalid_argument("Not a decimal number: '" + std::string(given) + "'");
  // Negating while unsigned is defined even for the lowest value, whose magnitude has no positive
  // signed form.
  const std::int64_t units = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return Decimal(units, scale);
}

double Decimal::ToDouble() const { return static_cast<double>(units_) / PowerOfTen(scale_); }

std::string Decimal::ToString() const {
  const bool negative = units_ < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
  std::string digits = std::to_string(magnitude);
  // Leaves at least one digit before the point: 5 at scale 2 becomes "005", then "0.05".
  if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, static_cast<size_t>(scale_) + 1 - digits.size(), '0');
  if (scale_ > 0) digits.insert(digits.size() - static_cast<size_t>(scale_), ".");
  return negative ? "-" + digits : digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
  const Decimal x = Normalized(a);
  const Decimal y = Normalized(b);
  return x.units_ == y.units_ && x.scale_ == y.scale_;
}

}  // namespace Cadmora::Analytics
