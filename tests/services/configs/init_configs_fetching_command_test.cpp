/*
 * Runs the command that starts both configuration fetches and checks how it treats each one. The
 * local fetcher is the backup: Execute waits for it and hands its values to the remote fetcher as
 * defaults. The remote fetch is only started, and the tests settle it afterwards. Fake services
 * control when and on which thread each fetch ends, and a temporary folder holds the cache file.
 */
#include "services/configs/module/init_configs_fetching_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "fake_config_service.h"
#include "fake_version_provider.h"
#include "log_capture.h"
#include "services/configs/fetch/config_fetcher.h"
#include "temp_folder.h"

namespace Cadmora::Configs {
namespace {

// A service whose fetch is completed by a thread of its own, as a network client's is.
class ThreadedServiceWrapper : public testing::FakeServiceWrapper {
 public:
  using FakeServiceWrapper::FakeServiceWrapper;
  ~ThreadedServiceWrapper() override {
    // The worker's completion can hold the last reference to this wrapper, so the
    // destructor may run on the worker itself, which cannot join itself.
    if (!worker_.joinable()) return;
    // Reached with a started worker only; a wrapper that never fetched has nothing to join.
    if (worker_.get_id() == std::this_thread::get_id())
      worker_.detach();
    else
      worker_.join();
  }
  platform::async::Task<void> FetchAsync() override {
    auto task = FakeServiceWrapper::FetchAsync();
    // The lambda owns a copy of the source, which completes the same task, and doesn't touch the
    // wrapper. Call FetchAsync once per wrapper: assigning over a thread that is still joinable
    // ends the process.
    worker_ = std::thread([source = fetch]() mutable { source.SetResult(); });
    return task;
  }

 private:
  std::thread worker_;
};

class InitConfigsFetchingCommandTest : public ::testing::Test {
 protected:
  // Wires the objects by hand instead of using a container, so the cache gets its extractor and
  // version provider before Initialize is called.
  InitConfigsFetchingCommandTest() {
    cache = std::make_shared<ConfigCache>();
    cache->MetaExtractor = std::make_shared<MetaExtractor>();
    cache->VersionProvider = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 0, 0), false);
    cache->Initialize();
    auto saver = std::make_shared<CacheSaver>();
    saver->ConfigCache = cache;
    saver->Worker = std::make_shared<CacheIoWorker>(folder.path());
    command.CacheSaver = saver;
    local = std::make_shared<ConfigFetcher>();
    remote = std::make_shared<ConfigFetcher>();
    command.LocalFetcher = local;
    command.RemoteFetcher = remote;
  }

  // Declared first and so destroyed last, after the objects below that may still use the folder.
  testing::TempFolder folder;
  testing::LogCapture log;
  std::shared_ptr<ConfigCache> cache;
  std::shared_ptr<ConfigFetcher> local;
  std::shared_ptr<ConfigFetcher> remote;
  InitConfigsFetchingCommand command;
};

TEST_F(InitConfigsFetchingCommandTest, ABackupFetchCompletedOnAnotherThreadDoesNotDeadlock) {
  auto localWrapper = std::make_shared<ThreadedServiceWrapper>(ConfigPairs{{"Wallet", "{}"}, {"level_1", "[1]"}});
  local->SetServiceWrapper(localWrapper);
  auto remoteWrapper = std::make_shared<testing::FakeServiceWrapper>();
  remote->SetServiceWrapper(remoteWrapper);

  auto task = command.Execute();  // blocks until the worker has run the handler

  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(local->IsLoaded());
  // The backup's pairs are now the remote fetcher's defaults, with "Wallet" lower-cased to
  // "wallet".
  EXPECT_EQ(remote->GetAllConfigPairs(), (ConfigPairs{{"wallet", "{}"}, {"level_1", "[1]"}}));
  EXPECT_EQ(remoteWrapper->fetchCalls, 1);  // started, not waited for
  EXPECT_FALSE(remote->IsLoaded());
  // The remote fetcher becomes loaded within this call, so no wait is needed before the next
  // check.
  remoteWrapper->fetch.SetResult();
  EXPECT_TRUE(remote->IsLoaded());
}

TEST_F(InitConfigsFetchingCommandTest, AFailedBackupFetchHandsEmptyDefaultsAndGoesOn) {
  auto localWrapper = std::make_shared<testing::FakeServiceWrapper>();
  // The backup fails by throwing from the call itself, not through its task.
  localWrapper->throwOnFetch = true;
  local->SetServiceWrapper(localWrapper);
  auto remoteWrapper = std::make_shared<testing::FakeServiceWrapper>();
  remote->SetServiceWrapper(remoteWrapper);

  auto task = command.Execute();

  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_FALSE(local->IsLoaded());
  // Both services have now failed, yet the remote fetcher must still end up loaded.
  remoteWrapper->fetch.SetException(std::make_exception_ptr(std::runtime_error("offline")));
  EXPECT_TRUE(remote->IsLoaded());  // empty defaults still count as defaults
  EXPECT_TRUE(remote->GetAllConfigPairs().empty());
}

// A failed fetch is tolerated, but an exception while the fetched keys are being read must reach
// the caller through the command's task.
TEST_F(InitConfigsFetchingCommandTest, AFailureInsideTheBackupHandlerFailsTheCommand) {
  class ThrowingKeys : public testing::FakeServiceWrapper {
   public:
    std::vector<std::string> GetKeys(std::string_view) override { throw std::runtime_error("keys unavailable"); }
  };
  auto localWrapper = std::make_shared<ThrowingKeys>();
  // Completed beforehand because Execute waits for the backup; with a pending source and no second
  // thread it would never return.
  localWrapper->fetch.SetResult();
  local->SetServiceWrapper(localWrapper);
  remote->SetServiceWrapper(std::make_shared<testing::FakeServiceWrapper>());

  auto task = command.Execute();

  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Wait(), std::runtime_error);
}

TEST_F(InitConfigsFetchingCommandTest, ACorruptCacheFileDoesNotStopTheStart) {
  {
    std::ofstream(folder.path() / "cache.dat", std::ios::binary) << "x";  // one byte: not UTF-16
  }
  auto localWrapper = std::make_shared<testing::FakeServiceWrapper>();
  localWrapper->fetch.SetResult();
  local->SetServiceWrapper(localWrapper);
  remote->SetServiceWrapper(std::make_shared<testing::FakeServiceWrapper>());

  EXPECT_TRUE(command.Execute().IsCompletedSuccessfully());
  // The unreadable file is reported once, as a warning, and the command still succeeds.
  EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace Cadmora::Configs
