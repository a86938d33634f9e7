#pragma once
// Captures the engine log lines written while it lives.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Cadmora::Saves::Testing {

class LogCapture {
 public:
  LogCapture() {
    token_ = platform::Debug::AddSink([this](const platform::LogEntry& entry) {
      std::lock_guard lock(mutex_);
      entries_.push_back(entry);
    });
  }
  ~LogCapture() { platform::Debug::RemoveSink(token_); }

  std::vector<std::string> Lines(platform::LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
      if (e.level == level) out.push_back(e.text);
    return out;
  }
  std::vector<std::string> Errors() const { return Lines(platform::LogLevel::Error); }
  std::vector<std::string> Warnings() const { return Lines(platform::LogLevel::Warning); }
  std::vector<std::string> Infos() const { return Lines(platform::LogLevel::Info); }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<platform::LogEntry> entries_;
  int token_ = 0;
};

}  // namespace Cadmora::Saves::Testing
