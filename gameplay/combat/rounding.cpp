#include "gameplay/combat/rounding.h"

#include <cmath>
#include <limits>

namespace NorwickGames::Vantrels::Fighting::Logic {

std::int32_t CeilToInt(float value) {
  if (std::isnan(value)) return 0;
  const float up = std::ceil(value);
  // 2^31 is exactly representable as a float; INT32_MAX is not.
  if (up >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (up <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(up);
}

}  // namespace NorwickGames::Vantrels::Fighting::Logic
