/*
 * Registers a text for each AdWatchResult value and lets ToString answer from that registration.
 */
#include "services/advertising/ad_watch_result.h"

#include "platform/reflect/enum_names.h"

namespace Cadmora::Advertising {

// Renaming a text here changes what ToString returns, and a new enumerator needs its own row.
VANTRELS_ENUM_NAMES(AdWatchResult, {{AdWatchResult::Watched, "Watched"},
                                    {AdWatchResult::Closed, "Closed"},
                                    {AdWatchResult::NotAvailable, "NotAvailable"},
                                    {AdWatchResult::Disabled, "Disabled"},
                                    {AdWatchResult::NotTimeForAd, "NotTimeForAd"},
                                    {AdWatchResult::OnCooldown, "OnCooldown"}});

std::string ToString(AdWatchResult result) { return platform::reflect::EnumToString(result); }

}  // namespace Cadmora::Advertising
