#pragma once
// A platform for the fan-out's tests: it records what reaches it, under the tags
// it is given, and fails on demand.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics/i_analytics_platform.h"

namespace Cadmora::Analytics::Testing {

class RecordingPlatform : public IAnalyticsPlatform {
 public:
  struct Call {
    std::string eventName;
    std::optional<AnalyticsParameters> parameters;  // none for the form without
    const AnalyticsParameters* parametersObject = nullptr;
  };

  explicit RecordingPlatform(std::vector<std::string> tags) : tags_(std::move(tags)) {}

  std::vector<std::string> Tags() const override { return tags_; }
  void TrackGameEvent(const std::string& eventName) override {
    FailIfAsked();
    calls.push_back({eventName, std::nullopt, nullptr});
  }
  void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
    FailIfAsked();
    calls.push_back({eventName, parameters, &parameters});
  }

  std::vector<Call> calls;
  bool fail = false;

 private:
  void FailIfAsked() {
    if (fail) throw std::runtime_error("platform is down");
  }
  std::vector<std::string> tags_;
};

}  // namespace Cadmora::Analytics::Testing
