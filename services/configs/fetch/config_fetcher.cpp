/*
 * Runs one remote configuration fetch and keeps the resulting texts under lower-cased keys.
 * SetDefault may fill the store before StartFetching; once the fetch ends, OnFetchCompleted adds
 * the fetched texts or logs why there are none, unless OnTimeout has closed the store to them
 * first. WaitFor and WaitFetching give callers a task to wait on, and the lookups refuse to answer
 * until the fetcher is loaded or timed out. The flags, the store and the published task are
 * guarded by mutex_, while service calls and logging are made outside it.
 */
#include "services/configs/fetch/config_fetcher.h"

#include <algorithm>

#include "platform/async/task_completion_source.h"
#include "platform/core/log.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

namespace {

using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::async::detail::TaskStateBase;

constexpr const char* kStartedTwice =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code could be "
    "already using the values provided by the first run. Hence getting other values will lead to inconsistencies in "
    "config values.";
constexpr const char* kNotStarted = "You should call StartFetching first";
constexpr const char* kNotReadable =
    "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
    "finish.Providing you with default values here may lead to inconsistencies between default and server-config "
    "values!";

const char* BoolText(bool value) { return value ? "True" : "False"; }

void LogAll(const std::vector<std::string>& lines) {
  for (const auto& line : lines) platform::Debug::Log(line);
}

}  // namespace

// Folds only the ASCII letters A to Z, whatever the locale; other bytes, such as those of
// multi-byte UTF-8 characters, pass unchanged.
std::string ConfigFetcher::ToLowerInvariant(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return lowered;
}

bool ConfigFetcher::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return isLoaded_;
}

std::shared_ptr<IConfigServiceWrapper> ConfigFetcher::ServiceWrapper() const {
  std::lock_guard lock(mutex_);
  return serviceWrapper_;
}

void ConfigFetcher::SetServiceWrapper(std::shared_ptr<IConfigServiceWrapper> wrapper) {
  std::lock_guard lock(mutex_);
  serviceWrapper_ = std::move(wrapper);
}

// The caller must hold mutex_.
void ConfigFetcher::ThrowIfStarted() const {
  if (wasStarted_) throw InvalidOperationException(kStartedTwice);
}

// The caller must hold mutex_. After a timeout without defaults this check passes, but the store
// is empty, so GetConfigOf still throws KeyNotFoundException.
void ConfigFetcher::ThrowIfNotReadable() const {
  if (!isLoaded_ && !wasFetchingTimedOut_) throw InvalidOperationException(kNotReadable);
}

// The caller must hold mutex_. Keys that differ only in ASCII case share one entry and the last
// text wins: a fetched "Shop" overwrites a default "shop", while defaults that were not fetched
// stay.
void ConfigFetcher::Store(const std::string& key, const std::string& text) {
  const std::string lowered = ToLowerInvariant(key);
  auto it = std::find_if(configs_.begin(), configs_.end(), [&](const auto& pair) { return pair.first == lowered; });
  if (it != configs_.end())
    it->second = text;
  else
    configs_.emplace_back(lowered, text);
}

// Runs under mutex_, so the log line is only collected here; the caller writes it after releasing
// the lock.
void ConfigFetcher::SetIsLoadedLocked(bool value, std::vector<std::string>& logLines) {
  isLoaded_ = value;
  logLines.push_back(std::string("Setting Fetcher IsLoaded to ") + BoolText(value));
}

void ConfigFetcher::StartFetching() {
  // The completion handler finds the fetcher through weak_from_this. Without a shared owner that
  // pointer would be empty, and the published task would never complete.
  if (weak_from_this().expired()) throw InvalidOperationException("A ConfigFetcher must be owned by a shared_ptr");
  std::shared_ptr<IConfigServiceWrapper> wrapper;
  {
    std::lock_guard lock(mutex_);
    ThrowIfStarted();
    wrapper = serviceWrapper_;
  }
  Task<void> fetch;
  try {
    if (!wrapper) throw InvalidOperationException("ConfigFetcher has no service wrapper");
    fetch = wrapper->FetchAsync();
    if (!fetch.IsValid()) throw InvalidOperationException("The config service returned no fetch task");
  } catch (...) {
    // A fetch that cannot start becomes a faulted task, so it takes the same route through
    // OnFetchCompleted as a fetch that fails later, including the fallback to defaults.
    fetch = Task<void>::FromException(std::current_exception());
  }

  // Waiters get the task of this source, not the fetch itself, so they wake only after
  // OnFetchCompleted has stored the texts. It is published before the handler is attached, because
  // the handler may run at once.
  TaskCompletionSource<void> done;
  {
    std::lock_guard lock(mutex_);
    fetchingTask_ = done.Task();
    wasStarted_ = true;
  }
  // The handler runs on the thread that completes the fetch (inline here when it
  // is already over). Both the fetch and the fetcher are held weakly: the service
  // wrapper may keep the fetch's state, so strong references would make a cycle
  // fetcher -> wrapper -> fetch -> handler -> fetcher whenever a fetch never ends.
  std::weak_ptr<TaskStateBase> weakFetch = fetch.state();
  std::weak_ptr<ConfigFetcher> weakSelf = weak_from_this();
  fetch.state()->OnCompleted([weakSelf, weakFetch, done]() mutable {
    auto self = weakSelf.lock();
    if (!self) return;  // nobody is left to read the result
    try {
      self->OnFetchCompleted(Task<void>(weakFetch.lock()));
      done.TrySetResult();
    } catch (...) {
      // An exception thrown while the service's texts are read reaches the callers of WaitFetching
      // through the published task.
      done.TrySetException(std::current_exception());
    }
  });
}

void ConfigFetcher::OnFetchCompleted(const Task<void>& fetch) {
  platform::Debug::Log("Fetch over.");
  const bool canceled = fetch.IsCanceled();
  const bool faulted = fetch.IsFaulted();
  std::shared_ptr<IConfigServiceWrapper> wrapper;
  bool timedOut;
  {
    std::lock_guard lock(mutex_);
    timedOut = wasFetchingTimedOut_;
    wrapper = serviceWrapper_;
  }

  bool loaded = !canceled && !faulted && !timedOut;
  ConfigPairs fetched;
  if (loaded) {
    // The service is read outside the lock; only publishing needs it.
    wrapper->ApplyFetched();
    for (const auto& key : wrapper->GetKeys("")) {
      auto value = wrapper->GetValue(key, "");
      // A key without a value is stored with an empty text, so looking it up returns that text
      // instead of throwing.
      fetched.emplace_back(key, value ? value->StringValue() : std::string());
    }
  }

  std::vector<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    // A timeout that fired while the texts were being read wins: after it, readers
    // already use the defaults and must not see them change.
    if (wasFetchingTimedOut_) {
      timedOut = true;
      loaded = false;
    }
    SetIsLoadedLocked(loaded, lines);
    if (loaded)
      for (const auto& [key, text] : fetched) Store(key, text);
  }
  LogAll(lines);
  lines.clear();

  if (!loaded) {
    platform::Debug::LogError(std::string("Remote config loading error: canceled = ") + BoolText(canceled) +
                              ", faulted = " + BoolText(faulted) + ", timedOut = " + BoolText(timedOut));
    if (wrapper)
      wrapper->LogExceptionDetails(fetch.Exception());
    else
      LogExceptionDetails(fetch.Exception());
  }

  {
    std::lock_guard lock(mutex_);
    // Defaults make the fetcher readable even when the fetch failed, so IsLoaded does not prove
    // that server texts arrived. A failed fetch with defaults logs False first and then True.
    if (wasProvidedWithDefaultValues_) SetIsLoadedLocked(true, lines);
  }
  LogAll(lines);
}

void ConfigFetcher::OnTimeout() {
  bool timedOutNow = false;
  {
    std::lock_guard lock(mutex_);
    // A delay that ends after loading changes nothing. Otherwise the flag opens the store to
    // readers and makes OnFetchCompleted discard a late result.
    if (!isLoaded_) {
      wasFetchingTimedOut_ = true;
      timedOutNow = true;
    }
  }
  if (timedOutNow) platform::Debug::LogWarning("Configs fetching timeout reached.");
}

void ConfigFetcher::SetDefault(const ConfigPairs& pairs) {
  std::lock_guard lock(mutex_);
  // Defaults have to come before the start; later ones could overwrite texts that were already
  // fetched.
  ThrowIfStarted();
  wasProvidedWithDefaultValues_ = true;
  for (const auto& [key, text] : pairs) Store(key, text);
}

Task<void> ConfigFetcher::WaitFor(Task<void> delayTask) {
  Task<void> fetching;
  {
    std::lock_guard lock(mutex_);
    if (!wasStarted_) throw InvalidOperationException(kNotStarted);
    // Left invalid when loading is over, which the check after the lock takes as nothing to wait
    // for.
    if (!isLoaded_) fetching = fetchingTask_;
  }
  if (!fetching.IsValid()) {
    platform::Debug::Log("Configs are already loaded, not waiting.");
    return Task<void>::CompletedTask();
  }
  if (!delayTask.IsValid()) throw std::invalid_argument("Value cannot be null. (Parameter 'delayTask')");

  // Whichever ends first: the fetch with its handler, or the delay with the
  // timeout handler. Either completes the returned task; neither can fail it.
  TaskCompletionSource<void> first;
  delayTask.state()->OnCompleted([weakSelf = weak_from_this(), first]() mutable {
    // The timeout is recorded before the returned task completes, so a waiter woken by the delay
    // can already read the store.
    if (auto self = weakSelf.lock()) self->OnTimeout();
    first.TrySetResult();
  });
  fetching.state()->OnCompleted([first]() mutable { first.TrySetResult(); });
  return first.Task();
}

// WaitFetching has released mutex_ by the time this blocks; otherwise OnFetchCompleted could not
// take the lock to finish.
void ConfigFetcher::Wait() { WaitFetching().Wait(); }

Task<void> ConfigFetcher::WaitFetching() {
  std::lock_guard lock(mutex_);
  if (!wasStarted_) throw InvalidOperationException(kNotStarted);
  return fetchingTask_;
}

std::shared_ptr<IConfigProvider> ConfigFetcher::GetProvider() {
  throw std::logic_error("The method or operation is not implemented.");
}

// Returns a copy and does not check readability, so before the fetch ends it holds just the
// defaults, if any.
ConfigPairs ConfigFetcher::GetAllConfigPairs() const {
  std::lock_guard lock(mutex_);
  return configs_;
}

std::string ConfigFetcher::GetConfigOf(std::string_view key) {
  std::lock_guard lock(mutex_);
  ThrowIfNotReadable();
  const std::string lowered = ToLowerInvariant(key);
  for (const auto& [stored, text] : configs_)
    if (stored == lowered) return text;

  std::vector<std::string> keys;
  for (const auto& pair : configs_) keys.push_back(pair.first);
  // Sorted so that the message does not depend on the order in which texts were stored.
  std::sort(keys.begin(), keys.end());
  std::string message = "Config of " + lowered + " wasn't found. Available configs are: ";
  for (const auto& k : keys) message += ", " + k;
  throw KeyNotFoundException(message);
}

std::string ConfigFetcher::GetMultiConfigOf(std::string_view key) {
  ConfigPairs snapshot;
  {
    std::lock_guard lock(mutex_);
    ThrowIfNotReadable();
    // Merging works on a copy, so the lock is not held meanwhile.
    snapshot = configs_;
  }
  return MergeMultiConfig(snapshot, ToLowerInvariant(key));
}

}  // namespace Cadmora::Configs
