/*
 * Forwards events to the app-analytics client, turning each parameter value into an integer, a
 * floating-point number or a text. The type is chosen at compile time for each alternative of the
 * value, and the object keeps no state between events.
 */
#include "services/analytics/firebase/firebase_analytics_platform.h"

#include <stdexcept>
#include <type_traits>

namespace Cadmora::Analytics {

using platform::vendors::AnalyticsParameter;
using platform::vendors::AppAnalytics;

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName) { AppAnalytics::LogEvent(eventName); }

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  // The conversion finishes before LogEvent is entered, so an exception from it means the event is
  // not sent at all.
  AppAnalytics::LogEvent(eventName, ToClientParameters(parameters));
}

std::vector<AnalyticsParameter> FirebaseAnalyticsPlatform::ToClientParameters(const AnalyticsParameters& parameters) {
  std::vector<AnalyticsParameter> typed;
  typed.reserve(parameters.size());
  for (const auto& [key, value] : parameters) {
    const std::string& name = key;  // clang before 16 cannot capture a structured binding
    AnalyticsParameter::Value converted = std::visit(
        [&name](const auto& v) -> AnalyticsParameter::Value {
          using V = std::decay_t<decltype(v)>;
          // Has to be singled out, as the last branch dereferences a text that an absent value
          // could not supply.
          if constexpr (std::is_same_v<V, std::monostate>) {
            throw std::invalid_argument("Analytics parameter '" + name + "' has no value");
          } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, std::int32_t>) {
            return std::int64_t{v};
          } else if constexpr (std::is_same_v<V, Decimal>) {
            return v.ToDouble();
          } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>) {
            return double{v};
          } else if constexpr (std::is_same_v<V, std::string>) {
            return v;
          } else {
            // A bool ends up here and is sent as text, whereas FacebookPlatform passes it on as a
            // bool.
            return *AnalyticsValue(v).Text();
          }
        },
        value.storage());
    typed.push_back({key, std::move(converted)});
  }
  return typed;
}

}  // namespace Cadmora::Analytics
