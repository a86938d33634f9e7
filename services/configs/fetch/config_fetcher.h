#pragma once
// ConfigFetcher: one run of one configuration service. It fetches once, keeps the
// texts by lower-cased key in the order they came, and serves them once the fetch
// is over or the wait for it timed out.
//
// The completion and timeout handlers run on whatever thread completes the fetch
// or the delay, so they never need the main thread (which may be blocked in Wait).
// Flags and table are guarded by one mutex, and the handler publishes "loaded"
// together with the fetched texts in one critical section: a reader after a
// timeout sees either the defaults alone or the complete fetch, never a half.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/task.h"
#include "services/configs/fetch/config_provider.h"
#include "services/configs/fetch/multi_config.h"

namespace Cadmora::Configs {

class ConfigFetcher : public IConfigFetcher,
                      public IConfigProvider,
                      public std::enable_shared_from_this<ConfigFetcher> {
 public:
  bool IsLoaded() const override;
  std::shared_ptr<IConfigServiceWrapper> ServiceWrapper() const override;
  void SetServiceWrapper(std::shared_ptr<IConfigServiceWrapper> wrapper) override;

  // Throws InvalidOperationException when called twice. The fetcher must be owned
  // by a shared_ptr: the handler keeps it alive until the fetch is over.
  void StartFetching() override;
  void SetDefault(const ConfigPairs& pairs) override;
  platform::async::Task<void> WaitFor(platform::async::Task<void> delayTask) override;
  void Wait() override;
  platform::async::Task<void> WaitFetching() override;
  std::shared_ptr<IConfigProvider> GetProvider() override;
  ConfigPairs GetAllConfigPairs() const override;

  std::string GetConfigOf(std::string_view key) override;
  std::string GetMultiConfigOf(std::string_view key) override;

  static std::string ToLowerInvariant(std::string_view text);

 private:
  void OnFetchCompleted(const platform::async::Task<void>& fetch);
  void OnTimeout();
  void SetIsLoadedLocked(bool value, std::vector<std::string>& logLines);
  void ThrowIfStarted() const;                                  // mutex held
  void ThrowIfNotReadable() const;                              // mutex held
  void Store(const std::string& key, const std::string& text);  // mutex held

  mutable std::mutex mutex_;
  platform::async::Task<void> fetchingTask_;
  bool wasProvidedWithDefaultValues_ = false;
  ConfigPairs configs_;  // lower-cased keys, insertion order
  bool wasFetchingTimedOut_ = false;
  bool wasStarted_ = false;
  bool isLoaded_ = false;
  std::shared_ptr<IConfigServiceWrapper> serviceWrapper_;
};

}  // namespace Cadmora::Configs
