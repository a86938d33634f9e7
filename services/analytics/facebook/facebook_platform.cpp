/*
 * Forwards events to the social client after turning each parameter value into one of the client's
 * value types. Both event methods check the client's state on each call, so tracking starts
 * working as soon as initialisation is done, without any notice to this class.
 */
#include "services/analytics/facebook/facebook_platform.h"

#include <type_traits>

namespace Cadmora::Analytics {

using platform::vendors::SocialParameters;
using platform::vendors::SocialValue;

void FacebookPlatform::TrackGameEvent(const std::string& eventName) {
  if (!Client->IsInitialized()) return;
  Client->LogAppEvent(eventName);
}

void FacebookPlatform::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (!Client->IsInitialized()) return;
  Client->LogAppEvent(eventName, std::nullopt, ToClientParameters(parameters));
}

SocialParameters FacebookPlatform::ToClientParameters(const AnalyticsParameters& parameters) {
  SocialParameters copy;
  copy.reserve(parameters.size());
  for (const auto& [key, value] : parameters) {
    SocialValue converted = std::visit(
        [](const auto& v) -> SocialValue {
          using V = std::decay_t<decltype(v)>;
          // These types exist on both sides and pass unchanged, the absent value included.
          if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, bool> ||
                        std::is_same_v<V, std::string>) {
            return v;
          } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
            return std::int64_t{v};
          } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
            return double{v};
          } else if constexpr (std::is_same_v<V, Decimal>) {
            // The scale is lost here: 1.50 arrives as 1.5.
            return v.ToDouble();
          } else {
            // Any other type must have a text member, or this branch does not compile.
            return v.text;
          }
        },
        value.storage());
    copy.insert_or_assign(key, std::move(converted));
  }
  return copy;
}

}  // namespace Cadmora::Analytics
