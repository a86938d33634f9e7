/*
 * Records log entries through a sink that stays registered with Debug for the object's lifetime.
 * The sink appends under a mutex, and the text queries work on a copy taken under that same mutex,
 * so a test can read while other threads still log.
 */
#pragma once
// LogCapture: the log lines written while it lives, from any thread, for tests.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform::testing {

class LogCapture {
 public:
  LogCapture() {
    // The sink holds this object's address, which is why copying is deleted, and moving with it.
    token_ = Debug::AddSink([this](const LogEntry& entry) {
      std::lock_guard lock(mutex_);
      entries_.push_back(entry);
    });
  }
  // The body runs before the members are destroyed, so the sink is unregistered while the mutex
  // and the vector still exist.
  ~LogCapture() { Debug::RemoveSink(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& entry : Entries())
      if (entry.level == level) texts.push_back(entry.text);
    return texts;
  }
  std::vector<std::string> Lines(LogLevel level) const { return Texts(level); }
  std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
  std::vector<std::string> Warnings() const { return Texts(LogLevel::Warning); }
  std::vector<std::string> Infos() const { return Texts(LogLevel::Info); }
  std::vector<std::string> AllTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : Entries()) texts.push_back(entry.text);
    return texts;
  }
  // Whether a line contains `part`, and how many do.
  bool Contains(const std::string& part) const { return Count(part) > 0; }
  // Counts lines, not occurrences: a line holding `part` twice counts once, and an empty `part`
  // matches each line.
  size_t Count(const std::string& part) const {
    auto all = AllTexts();
    return std::count_if(all.begin(), all.end(),
                         [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int token_ = 0;
};

}  // namespace platform::testing
