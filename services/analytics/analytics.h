#pragma once
// Analytics: fans every event out to all connected platforms, in the order their
// modules bound them. A tagged event reaches the platforms carrying the tag
// (exact, case-sensitive) and always the log platform ("DebugLog"). One failing
// platform never stops the others nor reaches the caller: its error is logged.
//
// On a test-lab device the list is emptied when the container initialises the
// service, so nothing leaves the device for the rest of the run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/services.h"
#include "platform/reflect/reflector.h"
#include "services/analytics/i_analytics.h"
#include "services/analytics/i_analytics_platform.h"

namespace Cadmora::Analytics {

class Analytics : public IAnalytics, public platform::di::IInitializable, public platform::reflect::Reflectable {
 public:
  static constexpr const char* NoPlatformsWarning = "No analytics platforms connected";
  static constexpr const char* LogPlatformTag = "DebugLog";

  std::vector<std::shared_ptr<IAnalyticsPlatform>> Platforms;

  void Reflect(platform::reflect::Reflector& r) override { r.Inject(Platforms); }

  // On Android builds asks the phone whether it is a test-lab device (a failing
  // bridge is logged and changes nothing); on a test-lab device clears Platforms.
  void Initialize() override;

  void TrackGameEvent(const std::string& eventName) override;
  void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void TrackGameEventWithTag(const std::string& tag, const std::string& eventName) override;
  void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                             const AnalyticsParameters& parameters) override;

  // True when the tag is empty, or the platform's tags hold it or "DebugLog".
  static bool ShouldSend(const IAnalyticsPlatform& platform, std::string_view tag);

 private:
  void ForPlatforms(const std::function<void(IAnalyticsPlatform&)>& action, std::string_view tag);
};

}  // namespace Cadmora::Analytics
