#pragma once
// A local stand-in for the app-analytics service client: events are recorded in
// memory and written to the log, never sent anywhere. Tests read the record.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::vendors {

// One typed event parameter, as the client takes them.
struct AnalyticsParameter {
  using Value = std::variant<std::int64_t, double, std::string>;
  std::string name;
  Value value;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;  // in the order given

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AppAnalytics {
 public:
  // Safe from any thread; each event is logged as one info line.
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

  // Every event logged since the last ClearRecorded, oldest first.
  static std::vector<AnalyticsEvent> Recorded();
  static void ClearRecorded();

  // The log line of one event: "AppAnalytics: <name>" then " (a=1, b=text)" when it has parameters.
  static std::string Describe(const AnalyticsEvent& event);
};

}  // namespace platform::vendors
