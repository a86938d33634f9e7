#pragma once
// Collects the log lines written while it lives.
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace reflect_test {

class LogCapture {
 public:
  LogCapture() {
    token_ = platform::Debug::AddSink([this](const platform::LogEntry& e) {
      std::lock_guard lock(mutex_);
      entries_.push_back(e);
    });
  }
  ~LogCapture() { platform::Debug::RemoveSink(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Texts(platform::LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
      if (e.level == level) out.push_back(e.text);
    return out;
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<platform::LogEntry> entries_;
  int token_ = 0;
};

}  // namespace reflect_test
