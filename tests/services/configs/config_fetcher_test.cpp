/*
 * Checks the life of a ConfigFetcher: optional defaults, a single start, a fetch that ends in
 * success, failure, cancellation or timeout, and then reads. The fake service wrapper exposes the
 * fetch as a completion source, so a test decides when and how it ends, and the delay passed to
 * WaitFor plays the timeout the same way. Reads are refused until the fetch or the timeout has
 * settled which table is served. From a timeout on, that table stays fixed, even if the fetch
 * completes later on another thread.
 */
#include "services/configs/fetch/config_fetcher.h"

#include <gtest/gtest.h>

#include <thread>

#include "fake_config_service.h"
#include "log_capture.h"

namespace Cadmora::Configs {
namespace {

using platform::LogLevel;
using platform::async::TaskCompletionSource;

// Returns the message of the exception thrown by the call, or a marker text when nothing was
// thrown, so a missing failure shows up as a failed comparison.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no failure>";
}

class ConfigFetcherTest : public ::testing::Test {
 protected:
  // Keeps the wrapper in the fixture so that the test can complete the fetch after StartFetching.
  // The values become readable only through a successful fetch.
  std::shared_ptr<ConfigFetcher> MakeFetcher(ConfigPairs values) {
    wrapper = std::make_shared<testing::FakeServiceWrapper>(std::move(values));
    auto fetcher = std::make_shared<ConfigFetcher>();
    fetcher->SetServiceWrapper(wrapper);
    return fetcher;
  }

  testing::LogCapture log;
  std::shared_ptr<testing::FakeServiceWrapper> wrapper;
};

TEST_F(ConfigFetcherTest, StoresKeysLowerCasedAndTheLaterOfTwoCaseVariantsWins) {
  auto fetcher = MakeFetcher({{"Level_1", "[1]"}, {"wallet", "{}"}, {"LEVEL_1", "[2]"}});
  fetcher->StartFetching();
  // The checks below run without any wait, so they depend on the fetcher's handler having finished
  // inside SetResult.
  wrapper->fetch.SetResult();

  EXPECT_TRUE(fetcher->IsLoaded());
  // "Level_1" and "LEVEL_1" both become "level_1", and the later "[2]" overwrites "[1]", which
  // leaves two pairs out of three.
  EXPECT_EQ(fetcher->GetAllConfigPairs(), (ConfigPairs{{"level_1", "[2]"}, {"wallet", "{}"}}));
  EXPECT_EQ(fetcher->GetConfigOf("LeVeL_1"), "[2]");
  EXPECT_EQ(wrapper->applyCalls, 1);
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Fetch over.", "Setting Fetcher IsLoaded to True"}));
}

TEST_F(ConfigFetcherTest, MissingKeyNamesEveryStoredKeyInAscendingOrder) {
  auto fetcher = MakeFetcher({{"zeta", "1"}, {"Alpha", "2"}, {"mid", "3"}});
  fetcher->StartFetching();
  wrapper->fetch.SetResult();

  try {
    fetcher->GetConfigOf("Missing_Key");
    FAIL() << "no failure";
  } catch (const KeyNotFoundException& e) {
    // The requested key appears lower-cased as well, and the names are sorted although the service
    // delivered zeta first.
    EXPECT_EQ(std::string(e.what()), "Config of missing_key wasn't found. Available configs are: , alpha, mid, zeta");
  }
}

TEST_F(ConfigFetcherTest, StartingTwiceFailsAndSoDoesSettingDefaultsAfterTheStart) {
  auto fetcher = MakeFetcher({});
  fetcher->StartFetching();
  const std::string expected =
      "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code could be "
      "already using the values provided by the first run. Hence getting other values will lead to inconsistencies in "
      "config values.";
  EXPECT_EQ(MessageOf([&] { fetcher->StartFetching(); }), expected);
  EXPECT_EQ(MessageOf([&] { fetcher->SetDefault({{"a", "1"}}); }), expected);
  // The refused second start must not reach the service.
  EXPECT_EQ(wrapper->fetchCalls, 1);
}

TEST_F(ConfigFetcherTest, WaitingBeforeTheStartFails) {
  auto fetcher = MakeFetcher({});
  EXPECT_EQ(MessageOf([&] { fetcher->Wait(); }), "You should call StartFetching first");
  EXPECT_EQ(MessageOf([&] { (void)fetcher->WaitFetching(); }), "You should call StartFetching first");
  // Even a delay that has already completed does not excuse a missing start.
  EXPECT_EQ(MessageOf([&] { (void)fetcher->WaitFor(platform::async::Task<void>::CompletedTask()); }),
            "You should call StartFetching first");
}

TEST_F(ConfigFetcherTest, ReadingBeforeTheFetchEndsFails) {
  auto fetcher = MakeFetcher({{"a", "1"}});
  // A default for the same key does not make an early read legal, because the value could change
  // once the fetch ends.
  fetcher->SetDefault({{"a", "0"}});
  fetcher->StartFetching();
  const std::string expected =
      "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
      "finish.Providing you with default values here may lead to inconsistencies between default and server-config "
      "values!";
  EXPECT_EQ(MessageOf([&] { fetcher->GetConfigOf("a"); }), expected);
  EXPECT_EQ(MessageOf([&] { fetcher->GetMultiConfigOf("a"); }), expected);
  wrapper->fetch.SetResult();
  EXPECT_EQ(fetcher->GetConfigOf("a"), "1");  // the fetch overwrites the default
}

TEST_F(ConfigFetcherTest, DefaultsWithAFailedFetchCountAsLoadedAndServeTheDefaults) {
  auto fetcher = MakeFetcher({{"a", "fetched"}});
  // The default given as "A" is stored as "a", so defaults follow the same lower-casing as fetched
  // keys.
  fetcher->SetDefault({{"A", "default"}, {"b", "2"}});
  fetcher->StartFetching();
  wrapper->fetch.SetException(std::make_exception_ptr(std::runtime_error("server down")));

  EXPECT_TRUE(fetcher->IsLoaded());
  EXPECT_EQ(fetcher->GetConfigOf("a"), "default");
  EXPECT_EQ(wrapper->applyCalls, 0);
  ASSERT_EQ(wrapper->loggedFailures.size(), 1u);
  EXPECT_NE(wrapper->loggedFailures[0], nullptr);
  // The flag first falls to False with the failed fetch and then rises to True because defaults
  // exist. Any change to this order breaks the comparison, as it covers all levels.
  EXPECT_EQ(log.AllTexts(),
            (std::vector<std::string>{"Fetch over.", "Setting Fetcher IsLoaded to False",
                                      "Remote config loading error: canceled = False, faulted = True, timedOut = False",
                                      "Setting Fetcher IsLoaded to True"}));
}

TEST_F(ConfigFetcherTest, AFailedFetchWithoutDefaultsStaysUnloaded) {
  auto fetcher = MakeFetcher({});
  wrapper->throwOnFetch = true;  // a throwing call counts as a failed fetch
  fetcher->StartFetching();
  EXPECT_FALSE(fetcher->IsLoaded());
  EXPECT_TRUE(log.Contains("Remote config loading error: canceled = False, faulted = True, timedOut = False"));
  fetcher->Wait();  // the handler itself succeeded
}

TEST_F(ConfigFetcherTest, AFetcherWithoutServiceFailsItsFetchInsteadOfCrashing) {
  // No wrapper is set, so the start itself must not throw; the problem surfaces as a failed fetch
  // in the log.
  auto fetcher = std::make_shared<ConfigFetcher>();
  fetcher->StartFetching();
  EXPECT_FALSE(fetcher->IsLoaded());
  EXPECT_TRUE(log.Contains("ConfigFetcher has no service wrapper"));
}

TEST_F(ConfigFetcherTest, ACancelledFetchIsReported) {
  auto fetcher = MakeFetcher({});
  fetcher->StartFetching();
  wrapper->fetch.SetCanceled();
  EXPECT_TRUE(log.Contains("Remote config loading error: canceled = True, faulted = False, timedOut = False"));
}

TEST_F(ConfigFetcherTest, WaitForALoadedFetcherReturnsAtOnce) {
  auto fetcher = MakeFetcher({});
  fetcher->StartFetching();
  wrapper->fetch.SetResult();
  // Drops the messages of the fetch so that only those of WaitFor are compared.
  log.Clear();

  // This delay never completes, so a finished wait can only come from the loaded state.
  TaskCompletionSource<void> neverEnds;
  auto wait = fetcher->WaitFor(neverEnds.Task());
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  EXPECT_EQ(log.AllTexts(), (std::vector<std::string>{"Configs are already loaded, not waiting."}));
}

TEST_F(ConfigFetcherTest, WaitForEndsWithTheFetch) {
  auto fetcher = MakeFetcher({{"a", "1"}});
  fetcher->StartFetching();
  TaskCompletionSource<void> delay;
  auto wait = fetcher->WaitFor(delay.Task());
  EXPECT_FALSE(wait.IsCompleted());
  wrapper->fetch.SetResult();
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  delay.SetResult();  // the late delay finds the fetcher loaded: no warning
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 0u);
}

TEST_F(ConfigFetcherTest, TimeoutWarnsServesDefaultsAndIgnoresTheLateFetch) {
  auto fetcher = MakeFetcher({{"a", "late"}});
  fetcher->SetDefault({{"a", "default"}});
  fetcher->StartFetching();
  TaskCompletionSource<void> delay;
  auto wait = fetcher->WaitFor(delay.Task());

  // The delay ends before the fetch, which is the timeout. Reads become legal from here and serve
  // the defaults, although IsLoaded is still False.
  delay.SetResult();
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Configs fetching timeout reached."}));
  EXPECT_FALSE(fetcher->IsLoaded());
  EXPECT_EQ(fetcher->GetConfigOf("a"), "default");

  // The late result "late" is not taken over. Its arrival only finishes the handler, which reports
  // timedOut = True and marks the fetcher as loaded.
  wrapper->fetch.SetResult();
  EXPECT_EQ(fetcher->GetConfigOf("a"), "default");
  EXPECT_TRUE(fetcher->IsLoaded());  // defaults were given
  EXPECT_TRUE(log.Contains("Remote config loading error: canceled = False, faulted = False, timedOut = True"));
}

TEST_F(ConfigFetcherTest, AFetchCompletedOnAnotherThreadReleasesABlockedWait) {
  auto fetcher = MakeFetcher({{"a", "1"}});
  fetcher->StartFetching();
  std::thread worker([this] { wrapper->fetch.SetResult(); });
  // Wait may be entered before or after the worker completes the fetch, and it has to return in
  // both cases.
  fetcher->Wait();  // returns once the handler has run on the worker
  worker.join();
  EXPECT_TRUE(fetcher->IsLoaded());
  EXPECT_EQ(fetcher->GetConfigOf("a"), "1");
}

TEST_F(ConfigFetcherTest, ReadsAfterATimeoutNeverSeeALateFetchFromAnotherThread) {
  ConfigPairs late;
  // The fetch would bring 200 keys against two defaults, and both default keys are among them. A
  // leak would therefore show either as a changed text or as a size other than 2.
  for (int i = 0; i < 200; ++i) late.emplace_back("key" + std::to_string(i), "late");
  auto fetcher = MakeFetcher(late);
  fetcher->SetDefault({{"key0", "default"}, {"key199", "default"}});
  fetcher->StartFetching();
  TaskCompletionSource<void> delay;
  auto wait = fetcher->WaitFor(delay.Task());
  delay.SetResult();

  std::thread worker([this] { wrapper->fetch.SetResult(); });
  // Whatever the interleaving, the table the readers were promised stays as it was.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(fetcher->GetConfigOf("key0"), "default");
    ASSERT_EQ(fetcher->GetAllConfigPairs().size(), 2u);
  }
  // After the join, SetResult has returned, so the last check looks at the table after the late
  // completion.
  worker.join();
  EXPECT_EQ(fetcher->GetAllConfigPairs().size(), 2u);
}

TEST_F(ConfigFetcherTest, MultiConfigMergesByLowerCasedPrefix) {
  auto fetcher = MakeFetcher({{"Level_1", "[1]"}, {"levels_order", "{}"}, {"level_2", "[2, 3]"}});
  fetcher->StartFetching();
  wrapper->fetch.SetResult();
  // The prefix is lower-cased to "level_", which matches level_1 and level_2 but not
  // "levels_order". The contents of the arrays are joined as text, so "[1]" and "[2, 3]" give
  // "[1,2, 3]" with the inner space kept. A prefix without matches gives an empty array.
  EXPECT_EQ(fetcher->GetMultiConfigOf("LEVEL_"), "[1,2, 3]");
  EXPECT_EQ(fetcher->GetMultiConfigOf("nothing_"), "[]");
}

TEST_F(ConfigFetcherTest, GetProviderIsNotImplemented) {
  auto fetcher = MakeFetcher({});
  EXPECT_THROW(fetcher->GetProvider(), std::logic_error);
}

}  // namespace
}  // namespace Cadmora::Configs
