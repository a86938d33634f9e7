/*
 * Records events and user property changes in one mutex-guarded store and writes a log line for
 * each. Both write paths keep the same order: lock, throw a pending scripted failure, append,
 * unlock, log. A call that fails this way therefore leaves neither a record nor a log line.
 * Readers get copies made under the lock, which later calls do not change.
 */
#include "platform/vendors/app_analytics.h"

#include <charconv>
#include <stdexcept>
#include <type_traits>

#include "platform/core/log.h"

namespace platform::vendors {

namespace {

struct Record {
  std::mutex mutex;
  std::vector<AnalyticsEvent> events;
  std::vector<UserPropertyChange> properties;
  std::optional<std::string> nextFailure;
};

Record& TheRecord() {
  static Record record;
  return record;
}

// Throws the scripted failure, if any; called with the record's lock held.
void ThrowIfScripted(Record& record) {
  if (!record.nextFailure) return;
  std::string message = std::move(*record.nextFailure);
  // Cleared before the throw, so one script fails one call and the next goes through.
  record.nextFailure.reset();
  throw std::runtime_error(message);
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
          // 0.1 becomes "0.1" and 2.0 becomes "2", where std::to_string would pad with zeros. The
          // shortest form of a double fits well within 32 characters.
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
  // Built before the event is moved into the record below, which would leave nothing to describe.
  const std::string line = Describe(event);
  {
    auto& record = TheRecord();
    std::lock_guard lock(record.mutex);
    ThrowIfScripted(record);
    record.events.push_back(std::move(event));
  }
  // Logged after the lock is released, so the mutex is not held while the log does its work.
  Debug::Log(line);
}

void AppAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  {
    auto& record = TheRecord();
    std::lock_guard lock(record.mutex);
    ThrowIfScripted(record);
    record.properties.push_back({std::string(name), std::string(value)});
  }
  Debug::Log("AppAnalytics: user property " + std::string(name) + "=" + std::string(value));
}

std::vector<AnalyticsEvent> AppAnalytics::Recorded() {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  return record.events;
}

std::vector<UserPropertyChange> AppAnalytics::UserPropertyChanges() {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  return record.properties;
}

std::optional<std::string> AppAnalytics::UserProperty(std::string_view name) {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  // Changes are appended, so the newest match is the present value: after level=1 and then level=2
  // this returns 2.
  for (auto it = record.properties.rbegin(); it != record.properties.rend(); ++it)
    if (it->name == name) return it->value;
  return std::nullopt;
}

void AppAnalytics::ClearRecorded() {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  record.events.clear();
  record.properties.clear();
  record.nextFailure.reset();
}

void AppAnalytics::FailNextCall(std::string message) {
  auto& record = TheRecord();
  std::lock_guard lock(record.mutex);
  // Holds a single message, so a second call before the failure is used replaces the first.
  record.nextFailure = std::move(message);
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
