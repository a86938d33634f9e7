#pragma once
// A local stand-in for the app-analytics service client: events and user
// properties are recorded in memory and written to the log, never sent anywhere.
// Tests read the record, and may make the next call fail (FailNextCall) to see
// how callers cope with a client that throws.
#include <cstdint>
#include <mutex>
#include <optional>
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

// One SetUserProperty call.
struct UserPropertyChange {
  std::string name;
  std::string value;

  friend bool operator==(const UserPropertyChange&, const UserPropertyChange&) = default;
};

class AppAnalytics {
 public:
  // The service's standard names.
  static constexpr const char* EventAppOpen = "app_open";
  static constexpr const char* EventCampaignDetails = "campaign_details";
  static constexpr const char* ParameterCampaign = "campaign";
  static constexpr const char* ParameterSource = "source";

  // Safe from any thread; each event is logged as one info line.
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

  // Sets a property of the current user; logged as one info line.
  static void SetUserProperty(std::string_view name, std::string_view value);

  // Every event logged since the last ClearRecorded, oldest first.
  static std::vector<AnalyticsEvent> Recorded();
  // Every SetUserProperty call since the last ClearRecorded, oldest first.
  static std::vector<UserPropertyChange> UserPropertyChanges();
  // The property's present value, or none when it was never set.
  static std::optional<std::string> UserProperty(std::string_view name);
  // Forgets events, user properties and a pending scripted failure.
  static void ClearRecorded();

  // The next LogEvent or SetUserProperty throws std::runtime_error(message) and records nothing.
  static void FailNextCall(std::string message);

  // The log line of one event: "AppAnalytics: <name>" then " (a=1, b=text)" when it has parameters.
  static std::string Describe(const AnalyticsEvent& event);
};

}  // namespace platform::vendors
