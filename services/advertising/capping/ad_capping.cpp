/*
 * Decides capping by comparing the time since recorded shows with the configured pauses, trying
 * the placement's groups first and the global pause last.
 */
#include "services/advertising/capping/ad_capping.h"

#include <algorithm>
#include <limits>

#include "platform/reflect/type_registry.h"

namespace Cadmora::Advertising {

VANTRELS_REGISTER(AdCapping, void).Library("Cadmora.Advertising").Interfaces<IAdCapping>();

bool AdCapping::IsCapped(const Placement& placement) {
  if (!InterstitialConfig || !InterstitialConfig->General) return false;
  const GeneralInterstitialConfig& config = *InterstitialConfig->General;
  return IsCappedByGroup(config, placement) || IsCappedGlobally(config);
}

bool AdCapping::IsCappedByGroup(const GeneralInterstitialConfig& config, const Placement& placement) const {
  if (!placement) return false;
  for (const PlacementsCappingSetup& setup : config.SpecificCappings) {
    const auto& group = setup.PlacementsGroup;
    if (std::find(group.begin(), group.end(), *placement) == group.end()) continue;
    double elapsed = std::numeric_limits<double>::infinity();
    // The most recent show of any member counts: with a TimeCapping of 60 and members shown 80 and
    // 45 seconds ago, elapsed is 45 and the placement is capped.
    for (const std::string& member : group)
      elapsed = std::min(elapsed, AdsInfoProvider->TimeSinceLastAdWatched(member).count());
    // A group that does not cap is no final answer, since a later one may list the placement too.
    if (elapsed < setup.TimeCapping) return true;
  }
  return false;
}

bool AdCapping::IsCappedGlobally(const GeneralInterstitialConfig& config) const {
  return AdsInfoProvider->TimeSinceLastAdWatched().count() < config.GlobalTimeCapping;
}

}  // namespace Cadmora::Advertising
