#pragma once
// Decimal: an exact base-10 number (units / 10^scale), for amounts of money that
// must print as given ("1.50" stays "1.50"). It does only what analytics needs:
// make one, read it as a double, and write it in the invariant form.
#include <cstdint>
#include <string>
#include <string_view>

namespace Cadmora::Analytics {

class Decimal {
 public:
  static constexpr int MaxScale = 18;

  Decimal() = default;
  // units / 10^scale; throws std::invalid_argument for a scale outside 0..MaxScale.
  explicit Decimal(std::int64_t units, int scale = 0);
  // "12", "-0.50", "+3.250": an optional sign, digits, an optional point and digits.
  // Throws std::invalid_argument for anything else, or more digits than fit.
  static Decimal Parse(std::string_view text);

  std::int64_t units() const { return units_; }
  int scale() const { return scale_; }

  double ToDouble() const;
  // The invariant text: a '-' when negative, no group separators, '.' as the
  // point and exactly `scale` digits after it.
  std::string ToString() const;

  // Equal values compare equal whatever their scales (1.5 == 1.50).
  friend bool operator==(const Decimal& a, const Decimal& b);

 private:
  std::int64_t units_ = 0;
  int scale_ = 0;
};

}  // namespace Cadmora::Analytics
