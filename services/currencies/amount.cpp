#include "services/currencies/amount.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/core/format.h"

namespace Cadmora::Currencies {

namespace {

// Round to the nearest whole number, halves to the even neighbour. nearbyint
// follows the current rounding mode, which is to-nearest-even unless someone
// changed it; std::round (halves away from zero) would turn 1125 into "1.13k".
double RoundHalfEven(double value) { return std::nearbyint(value); }

// Truncation toward zero into int32. A value outside int32 (or NaN) is undefined
// behaviour for a plain cast; it saturates at the nearest end instead.
std::int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace

int Amount::Compare(double a, double b) {
  const bool aNan = std::isnan(a);
  const bool bNan = std::isnan(b);
  if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? -1 : 1);
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;  // equal, -0 and +0 included
}

bool Amount::Equals(const std::any& other) const {
  const auto* amount = std::any_cast<Amount>(&other);
  return amount && Equals(*amount);
}

int Amount::CompareTo(const std::any& other) const {
  if (!other.has_value()) return 1;
  const auto* amount = std::any_cast<Amount>(&other);
  if (!amount) throw std::invalid_argument("Object must be of type Amount");
  return CompareTo(*amount);
}

std::size_t Amount::GetHashCode() const {
  double canonical = value_;
  if (std::isnan(canonical))
    canonical = std::numeric_limits<double>::quiet_NaN();
  else if (canonical == 0.0)
    canonical = 0.0;  // -0 hashes as +0
  return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(canonical));
}

std::string Amount::ToString() const {
  if (value_ < 1000) return platform::ToText(TruncateToInt32(value_));

  // The loop tests the rounded value, so what would read "1000.00k" reads "1.00M".
  double a = value_;
  std::size_t n = 0;
  while (RoundHalfEven(a) >= 1000 && n < Postfixes.size()) {
    a /= 1000;
    ++n;
  }
  if (n == Postfixes.size()) return "Infinity";
  // Digits in the invariant form ("1.50k" everywhere), whatever the device's locale.
  return platform::Format("{0:F2}{1}", RoundHalfEven(a * 100) / 100, Postfixes[n]);
}

}  // namespace Cadmora::Currencies
