/*
 * Stamps each registered show with the injected clock and answers how long ago the newest one was,
 * overall or for one placement. Both questions go through LastAdWatchTime and then Since.
 */
#include "services/advertising/history/ads_info_provider.h"

#include "platform/reflect/type_registry.h"

namespace Cadmora::Advertising {

VANTRELS_REGISTER(AdsInfoProvider, void).Library("Cadmora.Advertising").Interfaces<IAdsInfoProvider>();

void AdsInfoProvider::RegisterAdWatch(const std::string& placement, AdWatchResult watchResult) {
  // AdInfo has const members and can't be assigned, so entries are only added and dropped at the
  // ends. The 33rd show pushes out the oldest.
  adInfos.push_front(AdInfo{placement, TimeProvider->CurrentTime(), watchResult});
  while (adInfos.size() > Capacity) adInfos.pop_back();
}

UtcTime AdsInfoProvider::LastAdWatchTime() const { return adInfos.empty() ? EarliestTime : adInfos.front().WatchTime; }

UtcTime AdsInfoProvider::LastAdWatchTime(const std::string& placement) const {
  // Newest first, so the first match is the latest show. A placement whose entries were all pushed
  // out reads as never shown.
  for (const AdInfo& info : adInfos)
    if (info.Placement == placement) return info.WatchTime;
  return EarliestTime;
}

Seconds AdsInfoProvider::Since(UtcTime time) const {
  // Subtracted in whole microseconds (exact), then read as seconds.
  return std::chrono::duration_cast<Seconds>(TimeProvider->CurrentTime() - time);
}

Seconds AdsInfoProvider::TimeSinceLastAdWatched() const { return Since(LastAdWatchTime()); }

Seconds AdsInfoProvider::TimeSinceLastAdWatched(const std::string& placement) const {
  return Since(LastAdWatchTime(placement));
}

}  // namespace Cadmora::Advertising
