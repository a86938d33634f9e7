/*
 * Checks the path from an applied config text to the analytics event it causes. One in-memory
 * provider feeds a ConfigCache and a BackedUpConfigApplier, and the applier reports to a
 * ConfigAnalyticsRouter that needs the A/B test data of the key. The router takes that data from
 * the cache when the cache can answer and falls back to the applied text otherwise. Sent events
 * gather in AppAnalytics, whose record is static, so the fixture clears it before and after each
 * test.
 */
#include "services/configs/analytics/config_analytics_router.h"

#include <gtest/gtest.h>

#include "dictionary_provider.h"
#include "fake_version_provider.h"
#include "log_capture.h"
#include "platform/vendors/app_analytics.h"
#include "services/configs/fill/backed_up_config_applier.h"

namespace Cadmora::Configs {
namespace {

using platform::vendors::AnalyticsEvent;
using platform::vendors::AppAnalytics;

class ConfigAnalyticsRouterTest : public ::testing::Test {
 protected:
  ConfigAnalyticsRouterTest() {
    AppAnalytics::ClearRecorded();
    provider = std::make_shared<testing::DictionaryProvider>();
    cache = std::make_shared<ConfigCache>();
    cache->MetaExtractor = std::make_shared<MetaExtractor>();
    cache->VersionProvider = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 0, 0), false);
    cache->Provider = provider;
    cache->Initialize();
    router = std::make_shared<ConfigAnalyticsRouter>();
    router->MetaExtractor = std::make_shared<MetaExtractor>();
    router->ConfigCache = cache;
    router->AnalyticsWrapper = std::make_shared<AnalyticsWrapper>();
    applier.Primary = provider;
    // Both sources are the same provider, so falling back cannot turn up a different text than the
    // primary gave.
    applier.Secondary = provider;
    applier.AnalyticsRouter = router;
  }
  ~ConfigAnalyticsRouterTest() override { AppAnalytics::ClearRecorded(); }

  // Runs one key through the applier and returns the texts its callback received, so the size of
  // the result tells how often a text was delivered.
  std::vector<std::string> Apply(const std::string& key, bool multi = false) {
    std::vector<std::string> applied;
    applier.ApplyConfigOf(
        key, [&](const std::string& text) { applied.push_back(text); }, multi);
    return applied;
  }

  testing::LogCapture log;
  std::shared_ptr<testing::DictionaryProvider> provider;
  std::shared_ptr<ConfigCache> cache;
  std::shared_ptr<ConfigAnalyticsRouter> router;
  BackedUpConfigApplier applier;
};

TEST_F(ConfigAnalyticsRouterTest, AnAppliedAbTestSendsOneEventWithItsParametersInOrder) {
  provider->table = {{"wallet_defaults", R"(_meta:{"abTestName":"coins_test","abVariant":"B"}{"coins":5})"}};

  EXPECT_EQ(Apply("wallet_defaults").size(), 1u);

  const auto events = AppAnalytics::Recorded();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (AnalyticsEvent{"ab_test_config_applied",
                                       {{"config_name", std::string("wallet_defaults")},
                                        {"ab_test_name", std::string("coins_test")},
                                        {"variant", std::string("B")}}}));
  EXPECT_TRUE(cache->GetConfig("wallet_defaults", false));  // stored on the way
}

TEST_F(ConfigAnalyticsRouterTest, AMultiConfigReportsTheDeclaredKey) {
  provider->table = {{"level_1", R"([1])"}, {"level_2", R"([2])"}};
  CacheSave save;
  ConfigMeta meta;
  meta.abTestName = "levels";
  meta.abVariant = "A";
  // The save is keyed by the prefix "level_" while the provider holds only "level_1" and
  // "level_2". The event must therefore carry the key the caller declared, not the name of a
  // merged part.
  save.configs.Set("level_", Config(meta, "[1,2]"));
  cache->Serialize(save);

  Apply("level_", true);

  const auto events = AppAnalytics::Recorded();
  ASSERT_EQ(events.size(), 1u);
  // Parameter 0 is config_name; the order is the one fixed by the first test.
  EXPECT_EQ(events[0].parameters[0].value, platform::vendors::AnalyticsParameter::Value(std::string("level_")));
}

struct SilentCase {
  const char* name;
  std::string text;
};

class NoAbTestTest : public ConfigAnalyticsRouterTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(NoAbTestTest, SendsNothing) {
  provider->table = {{"k", GetParam().text}};
  Apply("k");
  EXPECT_TRUE(AppAnalytics::Recorded().empty()) << GetParam().name;
}

// The last case has a variant but an empty test name, which shows that the name alone is enough to
// silence the event. The case names hold only letters and underscores, so they can serve directly
// as test names.
INSTANTIATE_TEST_SUITE_P(Metas, NoAbTestTest,
                         ::testing::Values(SilentCase{"no_meta", R"({"a":1})"},
                                           SilentCase{"meta_without_test", R"(_meta:{"type":"every_time"}{"a":1})"},
                                           SilentCase{"empty_test_name",
                                                      R"(_meta:{"abTestName":"","abVariant":"B"}{})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigAnalyticsRouterTest, TheCachedMetaFromAnEarlierRunWins) {
  CacheSave save;
  ConfigMeta old;
  old.abTestName = "old_test";
  old.abVariant = "A";
  save.configs.Set("k", Config(old, "{}"));
  cache->Serialize(save);
  // The provider offers "new_test" for a key that is already cached with "old_test", so the
  // reported name reveals which meta was used.
  provider->table = {{"k", R"(_meta:{"abTestName":"new_test","abVariant":"C"}{})"}};

  Apply("k");

  const auto events = AppAnalytics::Recorded();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters[1].value, platform::vendors::AnalyticsParameter::Value(std::string("old_test")));
}

TEST_F(ConfigAnalyticsRouterTest, WithoutACacheEntryTheAppliedTextsMetaIsUsed) {
  // The cache cannot fetch this key (its provider lacks it), so the applied text speaks.
  router->SendEventAboutAppliedConfig("elsewhere", false, R"(_meta:{"abTestName":"t","abVariant":"v"}{})");
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);

  router->SendEventAboutAppliedConfig("elsewhere2", false, "_meta: broken");
  EXPECT_TRUE(log.Contains("Failed to parse config for analytics: _meta: broken"));
  EXPECT_TRUE(log.Contains("Failed to get meta for config: elsewhere2\n_meta: broken"));
  // The count is still the one event of the first call: a meta that cannot be parsed is logged and
  // adds no event.
  EXPECT_EQ(AppAnalytics::Recorded().size(), 1u);
}

}  // namespace
}  // namespace Cadmora::Configs
