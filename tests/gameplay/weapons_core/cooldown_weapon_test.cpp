/*
 * Tests of a weapon's cooldown, stepped frame by frame in an engine harness and watched through
 * the signals it raises. The fixture joins a container, a bus and one weapon; its handler stores
 * each normalized value with the readiness seen at that moment. The tests then start countdowns,
 * step frames and compare those lists, also for a weapon that spends part of the time inactive.
 * The last two tests do without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/weapons_core/cooldown_weapon.h"
#include "gameplay/weapons_core/indirect_weapon.h"
#include "gameplay/weapons_core/weapon_cooldown_updated.h"
#include "platform/core/game_object.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"

namespace {

using NorwickGames::Vantrels::Fighting::Logic::WeaponCooldownUpdated;
using NorwickGames::Vantrels::Fighting::Logic::WeaponType;
using NorwickGames::Vantrels::Weapons::CooldownWeapon;

class FireWeapon : public CooldownWeapon {
 public:
  std::string Id() const override { return "fire"; }
  WeaponType Type() const override { return WeaponType::Fire; }
};

class Cooldown : public ::testing::Test {
 protected:
  // The handler reads weapon when a signal arrives, and weapon is set only further down, so
  // nothing may raise the signal before the component exists. Inject comes last, as it needs the
  // installed bus and the finished component.
  void SetUp() override {
    platform::di::SignalBus::Install(*container);
    bus = container->Resolve<platform::di::SignalBus>();
    bus->DeclareSignal<WeaponCooldownUpdated>();
    bus->Subscribe<WeaponCooldownUpdated>([this](const WeaponCooldownUpdated& s) {
      EXPECT_EQ(s.WeaponType, WeaponType::Fire);
      values.push_back(s.normalizedValue);
      readyAtValue.push_back(!weapon->IsOnCooldown());
    });
    auto go = platform::GameObject::Create("weapon");
    weapon = go->AddComponent<FireWeapon>();
    container->Inject(*weapon);
  }
  // The values of each following frame, until the weapon is ready (at most `frames`).
  std::vector<float> RunOut(int frames = 200) {
    // The list also holds what StartCooldown reported inside the call. The frame cap keeps a
    // countdown that never ends from hanging the test.
    for (int i = 0; i < frames && weapon->IsOnCooldown(); ++i) h.Step();
    return values;
  }

  // Declared first, so it is built before the container and the bus and destroyed after them.
  platform::testing::EngineHarness h;
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<platform::di::SignalBus> bus;
  FireWeapon* weapon = nullptr;
  std::vector<float> values;
  // Grows in step with values; clearing values alone ends the index match between the two.
  std::vector<bool> readyAtValue;  // IsOnCooldown was false when the value arrived
};

struct CountdownCase {
  const char* label;
  float duration;
  std::vector<float> inTheCall;  // reported before StartCooldown returned
  std::vector<float> all;
};

class CooldownValues : public Cooldown, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CooldownValues, FallFrameByFrameToAFinalZero) {
  const auto& c = GetParam();
  weapon->cooldownDuration = c.duration;
  weapon->StartCooldown();
  EXPECT_EQ(values, c.inTheCall) << c.label;
  auto all = RunOut();
  // An assertion, since the loop indexes c.all by this size and the back() calls below need a
  // non-empty list.
  ASSERT_EQ(all.size(), c.all.size()) << c.label;
  for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i], c.all[i], 1e-4f) << c.label << " value " << i;
  EXPECT_FALSE(weapon->IsOnCooldown());
  // Ready only with the last value, the exact 0.
  for (size_t i = 0; i + 1 < readyAtValue.size(); ++i) EXPECT_FALSE(readyAtValue[i]) << c.label << " value " << i;
  EXPECT_TRUE(readyAtValue.back());
  EXPECT_EQ(all.back(), 0.0f);
}

// In the last row a frame takes 1/60 s out of 0.04 s, a share of 0.41667: 1, 0.58333, 0.16667,
// then -0.25 clamped to 0, and 0 again on becoming ready.
INSTANTIATE_TEST_SUITE_P(
    Table, CooldownValues,
    ::testing::Values(
        // 3 frames of 1/60 s: two thirds, a third, then the clamped 0 and the ready 0.
        CountdownCase{"a 0.05 s cooldown", 0.05f, {1.0f}, {1.0f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f, 0.0f}},
        CountdownCase{"no cooldown: 1 and 0 in the call, never 0/0", 0.0f, {1.0f, 0.0f}, {1.0f, 0.0f}},
        CountdownCase{"a negative duration acts as none", -1.0f, {1.0f, 0.0f}, {1.0f, 0.0f}},
        // 0.04 s: 0.5833 s... the clamp keeps the value at 0 once time has run out.
        CountdownCase{"a duration between frames", 0.04f, {1.0f}, {1.0f, 0.58333f, 0.16667f, 0.0f, 0.0f}}));

// 0.1 s is 6 frames. The restart after 3 begins again at 1, so the weapon is ready at frame 9, not
// 6; two countdowns running side by side would show as a value that rises.
TEST_F(Cooldown, ASecondStartReplacesTheRunningCountdown) {
  weapon->cooldownDuration = 0.1f;
  weapon->StartCooldown();
  h.Step(3);
  values.clear();
  weapon->StartCooldown();
  auto after = RunOut();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), 1.0f);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_LE(after[i], after[i - 1]) << "one falling sequence, value " << i;
  EXPECT_EQ(after.back(), 0.0f);
  EXPECT_EQ(h.frames(), 3 + 6) << "ready a full duration after the second start";
  h.Step(5);
  EXPECT_EQ(values.size(), after.size()) << "the first countdown reports nothing more";
}

// The first countdown needs 3 frames and 5 pass here, while the second needs 30. A leftover of the
// first must not end the cooldown early.
TEST_F(Cooldown, ItIsNotReadyWhileTheLaterCountdownRuns) {
  weapon->cooldownDuration = 0.05f;
  weapon->StartCooldown();
  h.Step(2);
  weapon->cooldownDuration = 0.5f;
  weapon->StartCooldown();
  h.Step(3);  // the first countdown would have ended by now
  EXPECT_TRUE(weapon->IsOnCooldown());
}

struct AwayCase {
  const char* label;
  int framesAway;
  bool readyOnReturn;
  float valueOnReturn;  // reported when the weapon is enabled again
};

class CooldownAway : public Cooldown, public ::testing::WithParamInterface<AwayCase> {};

// Frames away count as elapsed: 2 + 3 = 5 of 6 leave 1/6, and 2 + 10 = 12 run past the end and
// give 0. The catch-up happens inside SetActive(true), with exactly one signal, before another
// frame is stepped.
TEST_P(CooldownAway, TheTimeAwayCountsWhenTheWeaponComesBack) {
  const auto& c = GetParam();
  weapon->cooldownDuration = 0.1f;
  weapon->StartCooldown();
  h.Step(2);
  weapon->gameObject()->SetActive(false);
  size_t reported = values.size();
  h.Step(c.framesAway);
  EXPECT_EQ(values.size(), reported) << c.label << ": nothing while away";
  EXPECT_TRUE(weapon->IsOnCooldown()) << c.label;

  weapon->gameObject()->SetActive(true);
  EXPECT_EQ(!weapon->IsOnCooldown(), c.readyOnReturn) << c.label;
  ASSERT_EQ(values.size(), reported + 1) << c.label;
  EXPECT_NEAR(values.back(), c.valueOnReturn, 1e-4f) << c.label;
  RunOut();
  EXPECT_FALSE(weapon->IsOnCooldown()) << c.label << ": never on cooldown for ever";
  EXPECT_EQ(values.back(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CooldownAway,
                         ::testing::Values(AwayCase{"back before the end", 3, false, 1.0f / 6.0f},
                                           AwayCase{"back after the end", 10, true, 0.0f}));

// An inactive weapon can be started and reports its 1 at once. Five frames, about 0.083 s, outlast
// the 0.05 s, so it is ready on return without a further step.
TEST_F(Cooldown, AStartWhileAwayCountsFromTheStart) {
  weapon->cooldownDuration = 0.05f;
  weapon->gameObject()->SetActive(false);
  weapon->StartCooldown();
  EXPECT_EQ(values, std::vector<float>{1.0f});
  h.Step(5);
  weapon->gameObject()->SetActive(true);
  EXPECT_FALSE(weapon->IsOnCooldown());
  EXPECT_EQ(values.back(), 0.0f);
}

// Nothing is injected, so the weapon has no bus. Several values fall due during the countdown, yet
// the message is logged once.
TEST(CooldownWithoutBus, CountsDownAndSaysOnceWhyNothingIsReported) {
  platform::testing::EngineHarness h;
  auto* weapon = platform::GameObject::Create("weapon")->AddComponent<FireWeapon>();
  weapon->cooldownDuration = 0.05f;
  weapon->StartCooldown();
  h.Step(5);
  EXPECT_FALSE(weapon->IsOnCooldown());
  EXPECT_EQ(h.CountLog("CooldownWeapon 'weapon' has no signal bus: its cooldown is not reported"), 1u);
}

class Meteors : public NorwickGames::Vantrels::Weapons::IndirectWeapon {
 public:
  std::string Id() const override { return "meteors"; }
  WeaponType Type() const override { return WeaponType::MeteorRain; }
};

// The calls go through the contract's reference. The last check pins the enumerator's number, so
// renumbering WeaponType shows up here.
TEST(IndirectWeaponBase, IsNeverOnCooldown) {
  platform::testing::EngineHarness h;
  auto* weapon = platform::GameObject::Create("rain")->AddComponent<Meteors>();
  const NorwickGames::Vantrels::Fighting::Logic::IWeapon& contract = *weapon;
  EXPECT_FALSE(contract.IsOnCooldown());
  EXPECT_EQ(contract.Type(), WeaponType::MeteorRain);
  EXPECT_EQ(static_cast<int>(WeaponType::SpiderGun), 20);
}

}  // namespace
