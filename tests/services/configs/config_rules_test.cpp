/*
 * Checks the rule chain that decides whether a fresh config replaces the cached one. Priority is
 * compared first; at equal priority every_time, concrete_version and single_version on a new app
 * version are tried in turn, and a ranking of the kinds settles the rest. Named cases cover single
 * decisions, a table covers the pairs of kinds at equal priority, and a last test pins the order
 * of the links. A fake version provider supplies the running version and tells whether it is new.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_version_provider.h"
#include "services/configs/cache/config_rules.h"

namespace Cadmora::Configs {
namespace {

// A short form of ConfigMeta with just the fields the rules are tested on, so that a case can be
// written as a braced list.
struct Meta {
  Meta(std::optional<std::string> t, int p, std::optional<std::string> v = std::nullopt)
      : type(std::move(t)), priority(p), appVersion(std::move(v)) {}
  std::optional<std::string> type;
  int priority = 0;
  std::optional<std::string> appVersion;
};

// One decision: replace is the expected answer when newMeta arrives while oldMeta is cached.
struct RuleCase {
  const char* name;
  Meta oldMeta;
  Meta newMeta;
  bool isNewVersion;
  bool replace;
};

ConfigMeta MakeMeta(const Meta& m) {
  ConfigMeta meta;
  meta.type = m.type;
  meta.priority = m.priority;
  meta.appVersion = m.appVersion;
  return meta;
}

constexpr const char* kForever = "forever";
constexpr const char* kSingle = "single_version";
constexpr const char* kConcrete = "concrete_version";
constexpr const char* kEvery = "every_time";

class ShouldReplaceTest : public ::testing::TestWithParam<RuleCase> {};

// The running version is 1.4.2 throughout.
TEST_P(ShouldReplaceTest, FollowsTheChain) {
  const auto& c = GetParam();
  auto versions = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 4, 2), c.isNewVersion);
  auto chain = BuildRuleChain(versions);
  EXPECT_EQ(chain->ShouldReplace(MakeMeta(c.oldMeta), MakeMeta(c.newMeta)), c.replace) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ShouldReplaceTest,
    ::testing::Values(
        RuleCase{"higher priority wins whatever the kinds", {kEvery, 1}, {kForever, 2}, false, true},
        RuleCase{"lower priority keeps even every_time", {kForever, 2}, {kEvery, 1}, false, false},
        RuleCase{"every_time always replaces", {kEvery, 0}, {kEvery, 0}, false, true},
        RuleCase{"concrete_version for the running version", {kForever, 0}, {kConcrete, 0, "1.4.2"}, false, true},
        RuleCase{
            "concrete_version ignores pieces after the third", {kEvery, 0}, {kConcrete, 0, "1.4.2.9"}, false, true},
        RuleCase{"concrete_version for another version keeps despite rank",
                 {kForever, 0},
                 {kConcrete, 0, "1.4.3"},
                 false,
                 false},
        RuleCase{
            "concrete_version without version is 0.0.0", {kForever, 0}, {kConcrete, 0, std::nullopt}, false, false},
        RuleCase{"single_version on a new version", {kEvery, 0}, {kSingle, 0}, true, true},
        RuleCase{"single_version later beats forever", {kForever, 0}, {kSingle, 0}, false, true},
        RuleCase{"single_version later does not beat single_version", {kSingle, 0}, {kSingle, 0}, false, false},
        RuleCase{"old every_time keeps new forever", {kEvery, 0}, {kForever, 0}, false, false},
        RuleCase{"equal kinds keep", {kForever, 0}, {kForever, 0}, true, false},
        RuleCase{"unknown old kind ranks 0", {"Forever", 0}, {kForever, 0}, false, true},
        RuleCase{"missing new kind ranks 0", {kForever, 0}, {std::nullopt, 0}, false, false},
        RuleCase{"kinds compare case-sensitively", {kForever, 0}, {"EVERY_TIME", 0}, false, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in test names, while these contain
      // spaces and dots. The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Every kind of cached entry against every kind of fresh one, at equal priorities.
// Rows: the cached kind; columns: the fresh kind, in the order of `kinds`; 'R'
// replaces, '.' keeps. The fresh concrete_version names the running version unless
// the table says otherwise.
TEST(RuleChainTest, ReplacesByKindOverTheWholeTable) {
  // The position of a kind here is both its row and its column in the tables, so reordering this
  // list means reordering every row.
  const std::vector<std::optional<std::string>> kinds = {std::nullopt, kForever, kSingle, kConcrete, kEvery};
  struct Table {
    const char* name;
    bool isNewVersion;
    const char* concreteVersion;
    std::vector<std::string> rows;
  };
  // In the first table, row 2 is a cached single_version; its column 3 holds 'R', so a fresh
  // concrete_version for 1.4.2 replaces it. In the third table the same cell is '.', because the
  // fresh entry names 1.4.3.
  const std::vector<Table> tables = {
      {"a later run of the same version",
       false,
       "1.4.2",
       {".RRRR",    // none
        "..RRR",    // forever
        "...RR",    // single_version
        "...RR",    // concrete_version: a fresh single_version does not beat it
        "...RR"}},  // every_time
      {"the first run of a new version",
       true,
       "1.4.2",
       {".RRRR", "..RRR",
        "..RRR",  // a fresh single_version wins whatever is cached
        "..RRR", "..RRR"}},
      {"a concrete_version for another version", false, "1.4.3", {".RR.R", "..R.R", "....R", "....R", "....R"}},
  };
  for (const auto& table : tables) {
    auto versions = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 4, 2), table.isNewVersion);
    auto chain = BuildRuleChain(versions);
    for (size_t o = 0; o < kinds.size(); ++o)
      for (size_t n = 0; n < kinds.size(); ++n) {
        // Both sides get priority 0 so that the priority rule never decides. The cached version is
        // fixed, and only the fresh one varies with the table.
        Meta cached(kinds[o], 0, "1.4.2");
        Meta fresh(kinds[n], 0, table.concreteVersion);
        EXPECT_EQ(chain->ShouldReplace(MakeMeta(cached), MakeMeta(fresh)), table.rows[o][n] == 'R')
            << table.name << ": cached " << kinds[o].value_or("none") << ", fresh " << kinds[n].value_or("none");
      }
  }
}

TEST(RuleChainTest, IsBuiltInItsFixedOrder) {
  auto chain = BuildRuleChain(std::make_shared<testing::FakeVersionProvider>(AppVersion(), false));
  // A borrowed pointer that walks the links; chain must stay alive until the last check.
  const IConfigRule* rule = chain.get();
  // The cast gives null for a link of another type, so swapping two rules fails here even if no
  // decision changes.
  EXPECT_NE(dynamic_cast<const PriorityRule*>(rule), nullptr);
  rule = rule->NextRule();
  EXPECT_NE(dynamic_cast<const EveryTimeRule*>(rule), nullptr);
  rule = rule->NextRule();
  EXPECT_NE(dynamic_cast<const ConcreteVersionRule*>(rule), nullptr);
  rule = rule->NextRule();
  EXPECT_NE(dynamic_cast<const NewVersionRule*>(rule), nullptr);
  rule = rule->NextRule();
  EXPECT_NE(dynamic_cast<const TypeRule*>(rule), nullptr);
  // The ranking rule has to be last, as nothing follows it.
  EXPECT_EQ(rule->NextRule(), nullptr);
}

}  // namespace
}  // namespace Cadmora::Configs
