/*
 * Receives the attribution client's callbacks and passes conversion data on to app analytics. A
 * conversion text is logged through the client, parsed into a record, forwarded as events and user
 * properties, and then logged again in its parsed form. The failure and app-open callbacks only
 * write their text to the client's log. Forward is static and works from the record alone, so it
 * needs no component.
 */
#include "services/analytics/appsflyer/apps_flyer_tracker_callbacks.h"

#include <exception>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/vendors/app_analytics.h"
#include "services/analytics/appsflyer/campaign_category.h"

namespace Cadmora::Analytics {

VANTRELS_REGISTER(AppsFlyerTrackerCallbacks, platform::Component).Library("Cadmora.Analytics.AppsFlyer");

using platform::vendors::AppAnalytics;

namespace {

// An empty optional gives empty text. The branch is chosen at compile time: strings are returned
// as they are, and other types, here the float costs, go through platform::ToText.
template <class T>
std::string TextOrEmpty(const std::optional<T>& value) {
  if (!value) return {};
  if constexpr (std::is_same_v<T, std::string>)
    return *value;
  else
    return platform::ToText(*value);
}

}  // namespace

void AppsFlyerTrackerCallbacks::Awake() {
  platform::SceneManager::DontDestroyOnLoad(gameObject());
  platform::Debug::Log("AppsFlyerTrackerCallbacks on Start");
}

void AppsFlyerTrackerCallbacks::OnConversionDataReceived(const std::string& conversionData) {
  try {
    // The raw text is logged before parsing, so it is on record even when Parse throws.
    Client->Log("didReceiveConversionData", conversionData);
    const AfAttributionData data = AfAttributionData::Parse(conversionData);
    Forward(data);
    // Reached only when forwarding threw nothing.
    platform::Debug::Log(data.ToString());
  } catch (...) {
    // Nothing is thrown back to the caller. Events and properties that Forward had already sent
    // before the error are not undone.
    platform::Debug::LogException(std::current_exception());
  }
}

void AppsFlyerTrackerCallbacks::Forward(const AfAttributionData& data) {
  // Sent even without a campaign: missing texts go as empty and missing costs as 0, so an absent
  // cost looks the same here as a cost of 0. In the user properties below an absent cost is empty
  // text instead.
  if (data.IsFirstLaunch) {
    AppAnalytics::LogEvent("af_first_open", {
                                                {AppAnalytics::ParameterCampaign, data.Campaign.value_or("")},
                                                {AppAnalytics::ParameterSource, data.MediaSource.value_or("")},
                                                {"status", data.AfStatus.value_or("")},
                                                {"cost_cents_usd", double{data.CostCentsUsd.value_or(0.0f)}},
                                                {"orig_cost", double{data.OrigCost.value_or(0.0f)}},
                                            });
  }
  // The test is for presence, not content, so a campaign that is present but empty still sends
  // this event. A first launch with a campaign sends both events.
  if (data.Campaign) {
    AppAnalytics::LogEvent(AppAnalytics::EventCampaignDetails,
                           {
                               {AppAnalytics::ParameterCampaign, *data.Campaign},
                               {AppAnalytics::ParameterSource, data.MediaSource.value_or("")},
                           });
  }
  // These are set for every record, empty members included, so a value from an earlier record is
  // overwritten with empty text and does not linger.
  AppAnalytics::SetUserProperty("af_campaign", TextOrEmpty(data.Campaign));
  AppAnalytics::SetUserProperty("af_campaign_id", TextOrEmpty(data.CampaignID));
  AppAnalytics::SetUserProperty("af_cost_cents", TextOrEmpty(data.CostCentsUsd));
  AppAnalytics::SetUserProperty("af_orig_cost", TextOrEmpty(data.OrigCost));
  AppAnalytics::SetUserProperty("af_media_source", TextOrEmpty(data.MediaSource));
  AppAnalytics::SetUserProperty("af_status", TextOrEmpty(data.AfStatus));
  AppAnalytics::SetUserProperty("af_adgroup_id", TextOrEmpty(data.AdGroupID));
  AppAnalytics::SetUserProperty("af_adset", TextOrEmpty(data.Adset));
  AppAnalytics::SetUserProperty("af_adset_id", TextOrEmpty(data.AdsetID));
  AppAnalytics::SetUserProperty("af_cpi", TextOrEmpty(data.Cpi));
  AppAnalytics::SetUserProperty("af_channel", TextOrEmpty(data.AfChannel));
  // Later launches leave the category untouched. The campaign "0|a|b|Puzzle" gives "puzzle", and a
  // name that fits no rule gives "other".
  if (data.IsFirstLaunch && data.Campaign)
    AppAnalytics::SetUserProperty("af_category", ExtractCategory(*data.Campaign));
}

void AppsFlyerTrackerCallbacks::OnConversionDataFailed(const std::string& error) {
  Client->Log("didReceiveConversionDataWithError", error);
}

void AppsFlyerTrackerCallbacks::OnAppOpenAttribution(const std::string& attributionData) {
  Client->Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerTrackerCallbacks::OnAppOpenAttributionFailed(const std::string& error) {
  Client->Log("onAppOpenAttributionFailure", error);
}

}  // namespace Cadmora::Analytics
