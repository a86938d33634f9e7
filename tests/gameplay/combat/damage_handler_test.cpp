/*
 * Checks how a DamageHandler turns hits and changes of the maximum into health, return values and
 * events. Make builds a handler with given start values and connects its events to the fixture's
 * taken list and death counter. The two tables run many cases through that one path, and the
 * remaining tests cover death, a maximum of zero and damage dealt from inside an event.
 */
#include "gameplay/combat/damage_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"

using NorwickGames::Vantrels::Characters::Common::Logic::DamageHandler;
using NorwickGames::Vantrels::Characters::Common::Logic::HandledDamageInfo;

namespace {

class DamageHandlerTest : public ::testing::Test {
 protected:
  // The handler reads its authored values when it wakes, as in a template.
  DamageHandler& Make(int maxHealth, float normalizedStartHealth) {
    auto go = platform::GameObject::Create("Target");
    // Deactivated before the component is added, so that waking is put off until SetActive(true)
    // below. Added to an active object, the handler would wake with its defaults before the two
    // fields are written.
    go->SetActive(false);
    auto* handler = go->AddComponent<DamageHandler>();
    handler->maxHealth = maxHealth;
    handler->normalizedStartHealth = normalizedStartHealth;
    go->SetActive(true);
    // The listeners write to the fixture, not to the handler, so the records of several handlers
    // made in one test add up unless the test clears them.
    handler->OnDamageTaken.AddListener([this](HandledDamageInfo info) { taken.push_back(info); });
    handler->OnDeath.AddListener([this] { ++deaths; });
    return *handler;
  }

  platform::testing::EngineHarness harness;
  std::vector<HandledDamageInfo> taken;
  int deaths = 0;
};

// One row of the damage table: hits and results pair up by index, and taken lists the expected
// from and to health of the hits that raised an event.
struct DamageCase {
  const char* name;
  int maxHealth;
  float start;
  std::vector<int> hits;
  std::vector<bool> results;
  int health;
  std::vector<HandledDamageInfo> taken;
  int deaths;
};

// A hit is cut to the health that is left: 25 against 10 is reported as 10 to 0, and the 5 after
// it returns false with no event. Zero and negative damage are refused in the same way, so deaths
// stays at 1 for a kill and at 0 otherwise.
TEST_F(DamageHandlerTest, HandleDamageTable) {
  const std::vector<DamageCase> cases = {
      {"overkill then nothing more", 10, 1.0f, {25, 5}, {true, false}, 0, {{10, 0}}, 1},
      {"exact kill", 10, 1.0f, {10}, {true}, 0, {{10, 0}}, 1},
      {"partial hits", 100, 1.0f, {30, 20}, {true, true}, 50, {{100, 70}, {70, 50}}, 0},
      {"zero damage", 10, 1.0f, {0}, {false}, 10, {}, 0},
      {"negative damage never heals", 10, 1.0f, {-5}, {false}, 10, {}, 0},
      {"a handler starting at 0 takes nothing", 10, 0.0f, {5}, {false}, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    taken.clear();
    deaths = 0;
    auto& handler = Make(c.maxHealth, c.start);
    std::vector<bool> results;
    for (int hit : c.hits) results.push_back(handler.HandleDamage(hit));
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(handler.CurrentHealth(), c.health);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(deaths, c.deaths);
  }
}

// One row of the maximum table. With relative set, the health should keep its fraction of the
// maximum; otherwise its value stays as it is.
struct HealthCase {
  const char* name;
  int maxHealth;
  float start;
  int startHealth;
  int newMaximum;
  bool relative;
  int health;  // after SetMaxHealth
};

// Fractions round up, both at the start and on a rescale. 0.3 of 3 is 0.9 and starts at 1; taking
// that 1 of 3 to a maximum of 10 gives 3.33, so 4. Shrinking 50 of 100 to 3 gives 1.5, so 2.
TEST_F(DamageHandlerTest, StartHealthAndMaximumTable) {
  const std::vector<HealthCase> cases = {
      {"relative 100/50 to 300", 100, 0.5f, 50, 300, true, 150},
      {"relative 3/1 to 10 rounds up", 3, 0.3f, 1, 10, true, 4},
      {"absolute keeps the current health", 100, 0.5f, 50, 300, false, 50},
      {"relative shrink rounds up", 100, 0.5f, 50, 3, true, 2},
      {"start 0.5 of 5 rounds up", 5, 0.5f, 3, 5, true, 3},
      // 0.3f * 10 is exactly 3 in float; in double it is above 3 and would round up to 4.
      {"start 0.3 of 10 in single precision", 10, 0.3f, 3, 10, true, 3},
      {"relative from a maximum of 0", 0, 1.0f, 0, 100, true, 0},
      {"relative to a maximum of 0", 100, 1.0f, 100, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    taken.clear();
    auto& handler = Make(c.maxHealth, c.start);
    EXPECT_EQ(handler.CurrentHealth(), c.startHealth);
    handler.SetMaxHealth(c.newMaximum, c.relative);
    EXPECT_EQ(handler.CurrentHealth(), c.health);
    EXPECT_EQ(handler.MaxHealth(), static_cast<float>(c.newMaximum));
    EXPECT_TRUE(taken.empty()) << "changing the maximum raises no event";
  }
}

// Zero scaled by any factor is zero, so tripling the maximum must not revive the handler or let it
// die a second time.
TEST_F(DamageHandlerTest, ARelativeRescaleKeepsADeadHandlerDead) {
  auto& handler = Make(100, 1.0f);
  handler.HandleDamage(100);
  handler.SetMaxHealth(300, true);
  EXPECT_EQ(handler.CurrentHealth(), 0);
  EXPECT_FALSE(handler.HandleDamage(1));
  EXPECT_EQ(deaths, 1);
}

TEST_F(DamageHandlerTest, NormalizedHealthIsCurrentOverMaximum) {
  auto& handler = Make(100, 1.0f);
  handler.HandleDamage(25);
  EXPECT_FLOAT_EQ(handler.CurrentNormalizedHealth(), 0.75f);
}

// The maximum can be zero from the start or become zero later, and both are reported. Reading the
// fraction and trying to deal damage add no message. Both objects are called Target, so their
// messages share one text and the count goes from 1 to 2.
TEST_F(DamageHandlerTest, AMaximumOfZeroIsReportedAndGivesZeroNotNaN) {
  const std::string error = "DamageHandler of Target: the maximum health is 0, so health fractions are taken as 0.";
  auto& authored = Make(0, 1.0f);
  EXPECT_EQ(authored.CurrentHealth(), 0);
  EXPECT_EQ(authored.CurrentNormalizedHealth(), 0.0f);
  EXPECT_FALSE(authored.HandleDamage(5));
  EXPECT_EQ(harness.CountLog(error), 1u);

  auto& configured = Make(10, 1.0f);
  configured.SetMaxHealth(0, false);
  EXPECT_EQ(configured.CurrentNormalizedHealth(), 0.0f);
  EXPECT_EQ(harness.CountLog(error), 2u);
}

TEST_F(DamageHandlerTest, AKillingBlowDealtFromADamageListenerRaisesOneDeath) {
  auto& handler = Make(10, 1.0f);
  handler.OnDamageTaken.AddListener([&handler](HandledDamageInfo info) {
    // The nested hit raises this event again, now from 6, and the test for 10 keeps the listener
    // from striking a second time.
    if (info.FromHealth == 10) handler.HandleDamage(100);
  });
  EXPECT_TRUE(handler.HandleDamage(4));
  // The fixture's listener was added first, so it records 10 to 6 before the nested blow records 6
  // to 0. Both calls then end with the health at 0, yet one death is raised.
  EXPECT_EQ(taken, (std::vector<HandledDamageInfo>{{10, 6}, {6, 0}}));
  EXPECT_EQ(deaths, 1);
}

}  // namespace
