#pragma once
// AdInfo: one entry of the show history, fixed once made.
#include <string>

#include "services/advertising/ad_watch_result.h"
#include "services/advertising/history/time_provider.h"

namespace Cadmora::Advertising {

struct AdInfo {
  const std::string Placement;
  const UtcTime WatchTime;
  const AdWatchResult WatchResult;  // kept for inspection; the capping reads only times
};

}  // namespace Cadmora::Advertising
