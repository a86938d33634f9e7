#pragma once
// AdWatchResult: the outcome of every advert show. The member names are the texts
// the game's analytics reports, so they are registered as the enum's names.
#include <cstdint>
#include <string>

namespace Cadmora::Advertising {

enum class AdWatchResult : std::int32_t {
  Watched = 0,       // a rewarded advert granted its reward
  Closed = 1,        // shown and dismissed without a reward, failed to display, or superseded
  NotAvailable = 2,  // nothing was ready, or a load failure ended the show
  Disabled = 3,      // an interstitial asked for while adverts are disabled
  NotTimeForAd = 4,  // kept for the analytics vocabulary; nothing produces it
  OnCooldown = 5,    // kept for the analytics vocabulary; nothing produces it
};

std::string ToString(AdWatchResult result);

}  // namespace Cadmora::Advertising
