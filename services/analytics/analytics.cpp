#include "services/analytics/analytics.h"

#include <algorithm>
#include <exception>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"
#include "services/analytics/test_lab_detector.h"

namespace Cadmora::Analytics {

VANTRELS_REGISTER(Analytics, void).Library("Cadmora.Analytics").Interfaces<IAnalytics, platform::di::IInitializable>();

void Analytics::Initialize() {
  // Nothing else in the start-up runs the detection, and a guard that is never
  // armed protects nothing; so the service arms it itself, before deciding.
  if (platform::Application::platform() == platform::RuntimePlatform::Android) {
    try {
      TestLabDetector::Detect();
    } catch (...) {
      platform::Debug::LogException(std::current_exception());
    }
  }
  if (TestLabDetector::IsRunningInTestLab()) Platforms.clear();
}

void Analytics::TrackGameEvent(const std::string& eventName) {
  ForPlatforms([&](IAnalyticsPlatform& platform) { platform.TrackGameEvent(eventName); }, {});
}

void Analytics::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  ForPlatforms([&](IAnalyticsPlatform& platform) { platform.TrackGameEvent(eventName, parameters); }, {});
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName) {
  ForPlatforms([&](IAnalyticsPlatform& platform) { platform.TrackGameEvent(eventName); }, tag);
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const AnalyticsParameters& parameters) {
  ForPlatforms([&](IAnalyticsPlatform& platform) { platform.TrackGameEvent(eventName, parameters); }, tag);
}

bool Analytics::ShouldSend(const IAnalyticsPlatform& platform, std::string_view tag) {
  if (tag.empty()) return true;
  const std::vector<std::string> tags = platform.Tags();
  if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return true;
  return std::find(tags.begin(), tags.end(), LogPlatformTag) != tags.end();
}

void Analytics::ForPlatforms(const std::function<void(IAnalyticsPlatform&)>& action, std::string_view tag) {
  if (Platforms.empty()) {
    platform::Debug::LogWarning(NoPlatformsWarning);
    return;
  }
  // A copy of the list: a platform that sends an event from inside its own call
  // must not pull the list from under this loop.
  const auto platforms = Platforms;
  for (const auto& target : platforms) {
    if (!target) continue;
    try {
      if (ShouldSend(*target, tag)) action(*target);
    } catch (...) {
      platform::Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace Cadmora::Analytics
