/*
 * Runs the command that waits for fetched configs, fills the registered objects and saves the
 * cache, using real collaborators around a scripted service. A test starts the fetch, decides when
 * the service answers, registers objects and then executes the command. Values travel from the
 * fetcher through the applier into the objects, while the analytics router stores the applied keys
 * in the cache that is later written to disk. The tests cover an early answer, a timeout with a
 * late answer, a failing object and a fetch that was never started.
 */
#include "services/configs/module/apply_fetched_configs_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fake_config_service.h"
#include "fake_version_provider.h"
#include "platform/json/utf16.h"
#include "platform/testing/engine_harness.h"
#include "services/configs/fetch/config_fetcher.h"
#include "services/configs/fill/backed_up_config_applier.h"

namespace Cadmora::Configs {
namespace {

namespace fs = std::filesystem;

// A configurable with one value under the key "counter". The service spells that key "Counter", so
// a filled value also shows that the lookup tolerates the difference in case. PostProcess counts
// the call before it may throw, so a failed run is counted too.
class Counter : public AutoConfigurable, public IPostProcessable {
 public:
  int Value = 0;
  bool fail = false;
  int postProcessed = 0;
  void DeclareConfigProperties(ConfigProperties& p) override { p.Json("Value", Value, {.Key = "counter"}); }
  void PostProcess() override {
    ++postProcessed;
    if (fail) throw std::runtime_error("post-process failed");
  }
};
// A separate type that reads the same key, so its Value would become 2 if the command got as far
// as filling it.
class OtherCounter : public Counter {};

// The command over a main fetcher with a scripted service and the given defaults.
class ApplyFetchedConfigsCommandTest : public ::testing::Test {
 protected:
  // Builds the chain by hand. One fetcher plays every source role: primary and secondary for the
  // applier, provider for the cache and the one the command waits on. The router and the saver
  // share one cache, which is how applied keys reach the file. No configurable asks for "Extra",
  // so it tells applied keys apart from merely fetched ones.
  ApplyFetchedConfigsCommandTest() {
    wrapper = std::make_shared<testing::FakeServiceWrapper>(ConfigPairs{{"Counter", "2"}, {"Extra", "[3]"}});
    remote = std::make_shared<ConfigFetcher>();
    remote->SetServiceWrapper(wrapper);

    cache = std::make_shared<ConfigCache>();
    cache->MetaExtractor = std::make_shared<MetaExtractor>();
    cache->VersionProvider = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 0, 0), false);
    cache->Provider = remote;
    cache->Initialize();
    auto saver = std::make_shared<CacheSaver>();
    saver->ConfigCache = cache;
    saver->Worker = std::make_shared<CacheIoWorker>(harness.dataPath());

    auto applier = std::make_shared<BackedUpConfigApplier>();
    applier->Primary = remote;
    applier->Secondary = remote;
    auto router = std::make_shared<ConfigAnalyticsRouter>();  // stores each applied key in the cache
    router->MetaExtractor = std::make_shared<MetaExtractor>();
    router->ConfigCache = cache;
    router->AnalyticsWrapper = std::make_shared<AnalyticsWrapper>();
    applier->AnalyticsRouter = router;
    auto factory = std::make_shared<ConfigPropertyFillerFactory>();
    factory->ConfigApplier = applier;
    factory->Parser = std::make_shared<Parser>();
    auto filler = std::make_shared<ConfigTypeFiller>();
    filler->FillerFactory = factory;
    filler->PostProcessorsFactory = std::make_shared<PostProcessorsFactory>();

    configurables = std::make_shared<ConfigurableProvider>();
    command.RemoteFetcher = remote;
    command.ConfigTypeFiller = filler;
    command.ConfigurableProvider = configurables;
    command.CacheSaver = saver;
    command.ConfigCache = cache;
  }
  fs::path CacheFile() const { return harness.dataPath() / "cache.dat"; }
  // The file is UTF-16 LE and has to be decoded before parsing. Parsing throws if the file is
  // missing or empty, so the tests check that it exists first.
  nlohmann::ordered_json CacheJson() const {
    std::ifstream in(CacheFile(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return nlohmann::ordered_json::parse(platform::json::DecodeUtf16Le(bytes));
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<testing::FakeServiceWrapper> wrapper;
  std::shared_ptr<ConfigFetcher> remote;
  std::shared_ptr<ConfigCache> cache;
  std::shared_ptr<ConfigurableProvider> configurables;
  ApplyFetchedConfigsCommand command;
};

TEST_F(ApplyFetchedConfigsCommandTest, ALoadedFetchFillsAtOnceAndSavesTheAppliedKeys) {
  remote->StartFetching();
  // The service answers before Execute, so the task must be complete on return, without stepping
  // any time.
  wrapper->fetch.SetResult();
  auto counter = std::make_shared<Counter>();
  configurables->AddObjectToConfigure(counter);

  auto task = command.Execute();

  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(counter->Value, 2);
  ASSERT_TRUE(fs::exists(CacheFile()));
  const auto json = CacheJson();
  // The service delivered two keys, but just the applied one is saved, under the spelling the
  // configurable uses.
  ASSERT_EQ(json["configs"].size(), 1u);
  EXPECT_EQ(json["configs"]["counter"]["value"], "2");
  EXPECT_TRUE(harness.HasLog("Configs are already loaded, not waiting."));
}

TEST_F(ApplyFetchedConfigsCommandTest, AfterTheTimeoutItFillsFromDefaultsAndRefreshesTheCacheOnceTheFetchEnds) {
  // The default is 1 and the service holds 2, so the value in the counter tells which source
  // filled it.
  remote->SetDefault({{"counter", "1"}});
  remote->StartFetching();
  auto counter = std::make_shared<Counter>();
  configurables->AddObjectToConfigure(counter);

  auto task = command.Execute();
  // The two steps bracket the timeout: at 4.9 seconds the command is still waiting, and at 5.1 in
  // total it has finished.
  harness.StepSeconds(4.9);
  EXPECT_FALSE(task.IsCompleted());
  harness.StepSeconds(0.2);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(harness.HasLog("Configs fetching timeout reached."));
  EXPECT_EQ(counter->Value, 1);
  EXPECT_FALSE(fs::exists(CacheFile()));  // waits for the late fetch

  // The answer arrives after the command's task has completed. The save happens later, so the
  // engine has to be run until the file appears.
  wrapper->fetch.SetResult();
  ASSERT_TRUE(harness.RunUntil([&] { return fs::exists(CacheFile()); }, 10));
  const auto json = CacheJson();
  // The applied key, then every key of the service as the service spells it. The
  // late texts never reached the timed-out fetcher, so a key its defaults lack fails
  // (logged) and the others are still cached.
  EXPECT_EQ(json["configs"]["counter"]["value"], "1");
  EXPECT_EQ(json["configs"]["Counter"]["value"], "1");
  EXPECT_FALSE(json["configs"].contains("Extra"));
  EXPECT_TRUE(harness.HasLog("Failed to fetch config from provider: Extra"));
  EXPECT_EQ(counter->Value, 1);  // filled once per run
}

// The second object keeps Value 0 as well as an untouched counter. Objects are therefore filled
// and post-processed one after the other; filling them all first would have left 2 there. The
// error is logged, and the save still follows.
TEST_F(ApplyFetchedConfigsCommandTest, AFailingPostProcessStopsTheLaterObjectsButTheCacheIsStillWritten) {
  remote->StartFetching();
  wrapper->fetch.SetResult();
  auto first = std::make_shared<Counter>();
  first->fail = true;
  auto second = std::make_shared<OtherCounter>();
  configurables->AddObjectToConfigure(first);
  configurables->AddObjectToConfigure(second);

  auto task = command.Execute();

  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(first->Value, 2);
  EXPECT_EQ(second->Value, 0);
  EXPECT_EQ(second->postProcessed, 0);
  EXPECT_TRUE(harness.HasLogContaining("post-process failed"));
  EXPECT_TRUE(fs::exists(CacheFile()));
}

// Executing before StartFetching is a usage error, but it surfaces in the log and not as a failed
// task, so a caller waiting on the command is not stopped by it.
TEST_F(ApplyFetchedConfigsCommandTest, AnUnstartedFetcherIsLoggedAndTheCommandStillCompletes) {
  auto task = command.Execute();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(harness.HasLogContaining("You should call StartFetching first"));
}

}  // namespace
}  // namespace Cadmora::Configs
