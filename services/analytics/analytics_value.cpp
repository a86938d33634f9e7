/*
 * Turns a stored parameter into text by visiting the variant, the branch for each alternative
 * being picked at compile time.
 */
#include "services/analytics/analytics_value.h"

#include "platform/core/format.h"

namespace Cadmora::Analytics {

std::optional<std::string> AnalyticsValue::Text() const {
  return std::visit(
      [](const auto& v) -> std::optional<std::string> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          // No text at all, which a caller can tell from an empty string.
          return std::nullopt;
        } else if constexpr (std::is_same_v<V, Decimal>) {
          return v.ToString();
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, ObjectText>) {
          return v.text;
        } else {
          // Flags and the plain number types end here.
          return platform::ToText(v);
        }
      },
      value_);
}

}  // namespace Cadmora::Analytics
