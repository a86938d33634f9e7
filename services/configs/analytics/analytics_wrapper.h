#pragma once
// Sends an event with text parameters straight to the app-analytics client,
// bypassing the analytics fan-out.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cadmora::Configs {

using StringParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsWrapper {
 public:
  virtual ~IAnalyticsWrapper() = default;
  virtual void SendEvent(std::string_view eventName, const StringParameters& parameters) = 0;
};

class AnalyticsWrapper : public IAnalyticsWrapper {
 public:
  void SendEvent(std::string_view eventName, const StringParameters& parameters) override;
};

}  // namespace Cadmora::Configs
