/*
 * Serves a fixed table of key and text pairs as if it came from a service, and counts the calls
 * made to it. FetchAsync hands out the task of the public fetch source, so it stays pending until
 * a test sets a result or an exception there.
 */
#pragma once
// A configuration service whose fetch the test completes by hand, from any thread.
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/task_completion_source.h"
#include "services/configs/config_errors.h"
#include "services/configs/fetch/config_service.h"
#include "services/configs/fetch/multi_config.h"

namespace Cadmora::Configs::testing {

class FakeServiceWrapper : public IConfigServiceWrapper {
 public:
  explicit FakeServiceWrapper(ConfigPairs values = {}) : values_(std::move(values)) {}

  // Makes FetchAsync throw directly instead of returning a failed task, so callers must handle
  // both kinds of failure.
  bool throwOnFetch = false;
  platform::async::TaskCompletionSource<void> fetch;

  platform::async::Task<void> FetchAsync() override {
    ++fetchCalls;
    if (throwOnFetch) throw std::runtime_error("no connection");
    return fetch.Task();
  }
  bool ApplyFetched() override {
    ++applyCalls;
    return true;
  }
  std::vector<std::string> GetKeys(std::string_view) override {
    std::vector<std::string> keys;
    for (const auto& pair : values_) keys.push_back(pair.first);
    return keys;
  }
  std::shared_ptr<IConfigValueWrapper> GetValue(std::string_view key, std::string_view) override {
    // Keys are compared exactly, including case, and the first of two equal keys wins.
    for (const auto& pair : values_)
      if (pair.first == key) return std::make_shared<SimpleValueWrapper>(pair.second);
    throw KeyNotFoundException("no " + std::string(key));
  }
  void LogExceptionDetails(std::exception_ptr error) override {
    // Failures may be reported from the thread that completes the fetch.
    std::lock_guard lock(mutex_);
    loggedFailures.push_back(error);
  }

  std::atomic<int> fetchCalls{0};
  std::atomic<int> applyCalls{0};
  std::vector<std::exception_ptr> loggedFailures;

 private:
  std::mutex mutex_;
  ConfigPairs values_;
};

}  // namespace Cadmora::Configs::testing
