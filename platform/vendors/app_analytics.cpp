#include "platform/vendors/app_analytics.h"

#include <charconv>
#include <type_traits>

#include "platform/core/log.h"

namespace platform::vendors {

namespace {

struct Record {
  std::mutex mutex;
  std::vector<AnalyticsEvent> events;
};

Record& TheRecord() {
  static Record record;
  return record;
}

std::string ValueText(const AnalyticsParameter::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, double>) {
          // Shortest round-trip form, never the locale's.
          char buffer[32];
          auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
          return error == std::errc() ? std::string(buffer, end) : std::string();
        } else {
          return std::to_string(v);
        }
      },
      value);
}

}  // namespace

void AppAnalytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AppAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event{std::string(name), std::move(parameters)};
  const std::string line = Describe(event);
  {
    auto& record = TheRecord();
    std::lock_guard lock(record.mutex);
    record.events.push_back(std::move(event));
  }
  Debug::Log(line);
}

std::vector<AnalyticsEvent> AppAnalytics::Recorded() {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  return record.events;
}

void AppAnalytics::ClearRecorded() {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  record.events.clear();
}

std::string AppAnalytics::Describe(const AnalyticsEvent& event) {
  std::string line = "AppAnalytics: " + event.name;
  if (event.parameters.empty()) return line;
  line += " (";
  for (size_t i = 0; i < event.parameters.size(); ++i) {
    if (i > 0) line += ", ";
    line += event.parameters[i].name + "=" + ValueText(event.parameters[i].value);
  }
  line += ")";
  return line;
}

}  // namespace platform::vendors
