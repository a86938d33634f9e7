#pragma once
// Captures the log lines written while it lives (from any thread).
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Cadmora::Configs::testing {

class LogCapture {
 public:
  LogCapture() {
    token_ = platform::Debug::AddSink([this](const platform::LogEntry& entry) {
      std::lock_guard lock(mutex_);
      entries_.push_back(entry);
    });
  }
  ~LogCapture() { platform::Debug::RemoveSink(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<platform::LogEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> Texts(platform::LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& entry : Entries())
      if (entry.level == level) texts.push_back(entry.text);
    return texts;
  }
  std::vector<std::string> AllTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : Entries()) texts.push_back(entry.text);
    return texts;
  }
  bool Contains(const std::string& part) const {
    auto all = AllTexts();
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  size_t Count(const std::string& part) const {
    auto all = AllTexts();
    return std::count_if(all.begin(), all.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<platform::LogEntry> entries_;
  int token_ = 0;
};

}  // namespace Cadmora::Configs::testing
