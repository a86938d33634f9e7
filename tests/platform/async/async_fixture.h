#pragma once
// Shared set-up of the asynchrony tests: the test thread is the main thread, log
// lines are captured, a virtual timer service is installed, and nothing posted
// by one test leaks into the next.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/async/synchronization_context.h"
#include "platform/async/timer_service.h"
#include "platform/async/virtual_timer_service.h"
#include "platform/core/log.h"

namespace platform::async {

class AsyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::SetMainThread();
    MainThread::Drain();
    timers_ = std::make_shared<VirtualTimerService>();
    TimerService::Set(timers_);
    sink_ = Debug::AddSink([this](const LogEntry& entry) {
      std::lock_guard lock(logMutex_);
      log_.push_back(entry);
    });
  }
  void TearDown() override {
    MainThread::Drain();
    Debug::RemoveSink(sink_);
    TimerService::Set(nullptr);
    timers_.reset();
    MainThread::Drain();
  }

  std::vector<std::string> Exceptions() {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> texts;
    for (const auto& entry : log_)
      if (entry.level == LogLevel::Exception) texts.push_back(entry.text);
    return texts;
  }

  VirtualTimerService& timers() { return *timers_; }

 private:
  std::shared_ptr<VirtualTimerService> timers_;
  int sink_ = 0;
  std::mutex logMutex_;
  std::vector<LogEntry> log_;
};

}  // namespace platform::async
