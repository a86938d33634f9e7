/*
 * Turns game and purchase events into maps of texts and sends them through the attribution client.
 * The one-parameter overloads wrap their argument in an AnalyticsParameters and go on to the map
 * overload, which does the conversion to text. The purchase path builds its map directly and makes
 * no test for the skipped event.
 */
#include "services/analytics/appsflyer/apps_flyer_platform.h"

#include <stdexcept>

namespace Cadmora::Analytics {

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName) {
  if (eventName == SkippedEvent) return;
  Client->SendEvent(eventName, empty_);
}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (eventName == SkippedEvent) return;
  EventValues values;
  values.reserve(parameters.size());
  for (const auto& [key, value] : parameters) {
    auto text = value.Text();
    if (!text) throw std::invalid_argument("Analytics parameter '" + key + "' has no value");
    // Should a key occur twice, the last value wins.
    values.insert_or_assign(key, std::move(*text));
  }
  Client->SendEvent(eventName, values);
}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName, std::int32_t param) {
  // The overload called below tests the name again; testing here first saves building the
  // parameters.
  if (eventName == SkippedEvent) return;
  TrackGameEvent(eventName, AnalyticsParameters{{paramName, param}});
}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                       const std::string& param) {
  if (eventName == SkippedEvent) return;
  TrackGameEvent(eventName, AnalyticsParameters{{paramName, param}});
}

void AppsFlyerPlatform::TrackBusinessEvent(const std::string& currency, const Decimal& amount, const SpendingInfo& info,
                                           const std::string& /*cartType*/, const std::string& /*receiptInApp*/,
                                           const std::string& transactionId) {
  EventValues values;
  values.insert_or_assign("af_currency", currency);
  values.insert_or_assign("af_revenue", amount.ToString());
  values.insert_or_assign("af_quantity", std::string("1"));
  values.insert_or_assign("af_content_type", info.ItemType);
  values.insert_or_assign("af_content_id", info.ItemId);
  values.insert_or_assign("af_receipt_id", transactionId);
  // The currency goes out both inside the event and as state of the client; nothing here restores
  // the earlier code afterwards.
  Client->SetCurrencyCode(currency);
  Client->SendEvent("af_purchase", values);
}

}  // namespace Cadmora::Analytics
