#pragma once
// AfAttributionData: the attribution service's conversion record (where the
// install came from), read from the JSON text the service delivers.
//
// Reading is lenient where the service is known to be loose and strict elsewhere:
// members are matched by their JSON name (exactly, else ignoring ASCII case);
// unknown members are ignored; a null leaves a member empty; numbers may come as
// texts and texts as numbers. A value that fits no reading (an object for a
// text, "abc" for a number, null for the first-launch flag), text that is not
// JSON, or a document that is not an object (the literal null included) throws
// std::invalid_argument.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/date_time.h"

namespace Cadmora::Analytics {

struct AfAttributionData {
  std::optional<platform::json::UtcDateTime> ClickTime;    // "click_time"
  std::optional<platform::json::UtcDateTime> InstallTime;  // "install_time"
  std::optional<std::string> AfStatus;                     // "af_status"
  std::optional<std::string> ClickId;                      // "click_id"
  std::optional<float> CostCentsUsd;                       // "cost_cents_USD"
  bool IsFirstLaunch = false;                              // "is_first_launch"
  std::optional<std::string> AfR;                          // "af_r"
  std::optional<std::string> Campaign;                     // "campaign"
  std::optional<std::string> CampaignID;                   // "campaign_id"
  std::optional<std::string> MediaSource;                  // "media_source"
  std::optional<std::int64_t> Timestamp;                   // "ts"
  std::optional<std::string> AfClickLookback;              // "af_click_lookback"
  std::optional<float> OrigCost;                           // "orig_cost"
  std::optional<std::string> AdGroupID;                    // "adgroup_id"
  std::optional<std::string> Adset;                        // "adset"
  std::optional<std::string> AdsetID;                      // "adset_id"
  std::optional<std::string> Cpi;                          // "af_cpi"
  std::optional<std::string> AfChannel;                    // "af_channel"

  static AfAttributionData Parse(std::string_view json);

  // "ClickTime: …, InstallTime: …, AfStatus: …, ClickId: …, CostCentsUsd: …,
  // IsFirstLaunch: …, AfR: …, Campaign: …, MediaSource: …, Timestamp: …,
  // AfClickLookback: …, OrigCost: …"; an empty member prints as nothing, a time
  // as "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
};

}  // namespace Cadmora::Analytics
