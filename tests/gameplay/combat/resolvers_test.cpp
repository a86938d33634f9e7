/*
 * Drives the affect resolvers by hand and records the frame in which they start, tick and resolve.
 * Resolve asks the factory for a resolver, points it at the recording target and listens to its
 * events; Run then advances the shared updater one frame time after another. The updater's event
 * is also what keeps a resolver alive, so an empty event means that the resolver has finished and
 * left. The same set-up covers single, ticking and continuous modifiers, the rounding of damage
 * and the factory's choice of class.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "combat_fakes.h"
#include "gameplay/combat/affect_resolvers_factory.h"
#include "gameplay/combat/continuous_affect_resolver.h"
#include "gameplay/combat/rounding.h"
#include "gameplay/combat/single_hit_resolver.h"
#include "gameplay/combat/single_tick_modifiers.h"
#include "gameplay/combat/ticking_affect_resolver.h"
#include "gameplay/combat/ticking_modifiers.h"
#include "gameplay/combat/type_mapping_exception.h"

using namespace combat_test;
using Logic::AttackModifierType;
using Logic::ModifierAffectType;

namespace {

// A continuous modifier dealing 100 per second of frame time, rounded down.
class Drain : public Logic::ContinuousAttackModifier {
 public:
  explicit Drain(float duration) : duration_(duration) {}
  AttackModifierType Type() const override { return AttackModifierType::Poisoned; }
  float OverallDuration() const override { return duration_; }
  // The cast cuts off the fraction: a 0.25 s frame gives 25.
  Logic::Tick GetTick(float deltaTime) const override {
    return {static_cast<int>(deltaTime * 100.0f), AttackModifierType::Poisoned};
  }

 private:
  float duration_;
};

// A modifier claiming an affect type that no resolver plays.
class Unplayable : public Logic::AttackModifier {
 public:
  // A valid type beside an impossible affect type, so a failure can come from the affect type
  // alone.
  AttackModifierType Type() const override { return AttackModifierType::Windy; }
  ModifierAffectType AffectType() const override { return static_cast<ModifierAffectType>(7); }
};

// The order of the members matters: the factory is built from the updater and the target refers to
// the log, so both sources are declared first.
class ResolverTest : public ::testing::Test {
 protected:
  // The listeners are added before the first update, in which a resolver starts, so no event is
  // missed. Callers may drop the returned pointer, because the updater's subscription holds the
  // resolver while it runs.
  std::shared_ptr<Logic::IAffectResolver> Resolve(const std::shared_ptr<Logic::AttackModifier>& modifier) {
    auto resolver = factory.GetResolverFor(modifier);
    resolver->SetAffectTarget(target);
    resolver->OnStarted().AddListener([this] { events.push_back("started"); });
    resolver->OnResolved().AddListener([this] { events.push_back("resolved"); });
    return resolver;
  }
  // Records the frames (1-based) in which a tick arrived, and the frame the resolver resolved in (0: never).
  void Run(const std::vector<float>& frameTimes) {
    int frame = 0;
    for (float deltaTime : frameTimes) {
      ++frame;
      // Comparing the counts around one update gives the frame. Two ticks in one frame would still
      // be one entry, so tests that care about their number look at log.ticks.
      const size_t before = log.ticks.size();
      const size_t resolvedBefore = resolvedCount();
      updater->Advance(deltaTime);
      if (log.ticks.size() > before) tickFrames.push_back(frame);
      // Keeps the first frame in which something resolved; later ones do not overwrite it.
      if (resolvedCount() > resolvedBefore && resolvedFrame == 0) resolvedFrame = frame;
    }
  }
  void Run(float deltaTime, int frames) { Run(std::vector<float>(frames, deltaTime)); }
  size_t resolvedCount() const {
    size_t n = 0;
    for (auto& e : events) n += e == "resolved";
    return n;
  }

  std::shared_ptr<ManualUpdater> updater = std::make_shared<ManualUpdater>();
  Logic::AffectResolversFactory factory{updater};
  TargetLog log;
  std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>(log);
  std::vector<std::string> events;
  std::vector<int> tickFrames;
  int resolvedFrame = 0;
};

// One row of the ticking table. A frequency is in ticks per second, so 2 means a delay of 0.5 s,
// and frames are counted from 1.
struct TickingCase {
  const char* name;
  float duration;
  float frequency;
  std::vector<float> frameTimes;
  std::vector<int> tickFrames;
  int resolvedFrame;
};

// Frame times are binary fractions, so every sum is exact.
TEST_F(ResolverTest, TickingByFrameTimes) {
  const auto every = [](float deltaTime, int frames) { return std::vector<float>(frames, deltaTime); };
  // The first frame ticks at once, and its time already counts towards the next delay. With frames
  // of 0.75 s and a delay of 1 s, frame 2 reaches 1.5 and carries 0.5, frame 3 reaches 1.25 and
  // carries 0.25, and frame 4 reaches 1 exactly, so all four tick. In the uneven row the running
  // times are 0.5, 1.25, 1.75 and 2 s: frame 3 has not filled a delay and stays silent.
  const std::vector<TickingCase> cases = {
      {"first update ticks, then each full delay; the last tick comes with the end",
       5.0f,
       1.0f,
       every(0.25f, 30),
       {1, 4, 8, 12, 16, 20},
       20},
      {"the remainder beyond a delay is carried to the next tick", 3.0f, 1.0f, every(0.75f, 10), {1, 2, 3, 4}, 4},
      {"a frame longer than several delays gives one tick", 10.0f, 2.0f, every(3.0f, 10), {1, 2, 3, 4}, 4},
      {"a tick due in the ending frame is still given", 1.0f, 1.0f, every(0.5f, 5), {1, 2}, 2},
      {"uneven frames", 2.0f, 1.0f, {0.5f, 0.75f, 0.5f, 0.25f, 0.25f}, {1, 2, 4}, 4},
      {"a frequency of 0 ticks once", 1.0f, 0.0f, every(0.25f, 10), {1}, 4},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The records belong to the fixture and are shared by the rows. The updater needs no reset, as
    // the last check of a row has seen it empty.
    log.ticks.clear();
    events.clear();
    tickFrames.clear();
    resolvedFrame = 0;
    Resolve(std::make_shared<Logic::BurningAttack>(3, c.duration, c.frequency));
    Run(c.frameTimes);
    EXPECT_EQ(tickFrames, c.tickFrames);
    EXPECT_EQ(resolvedFrame, c.resolvedFrame);
    for (auto& tick : log.ticks) EXPECT_EQ(tick, (Logic::Tick{3, AttackModifierType::Burning}));
    EXPECT_TRUE(updater->update.empty()) << "a resolved resolver leaves the updater";
  }
}

TEST_F(ResolverTest, BurningFiveSecondsAtSixtyFramesEndsWhenFiveSecondsHaveElapsed) {
  Resolve(std::make_shared<Logic::BurningAttack>(1, 5.0f, 1.0f));
  // 1/60 is not exact in binary: the sums may land a frame either side of 300.
  Run(1.0f / 60.0f, 400);
  EXPECT_EQ(tickFrames.front(), 1);
  // Ticks fall near frames 1, 60, 120, 180, 240 and 300. The last one coincides with the end, so a
  // rounding error in either sum decides whether it is given.
  EXPECT_TRUE(log.ticks.size() == 5 || log.ticks.size() == 6) << log.ticks.size();
  EXPECT_NEAR(resolvedFrame, 300, 1);
  // The first gap is nearer 59 frames, because the first tick comes in frame 1 and not in frame 0;
  // the tolerance of 1 covers that too.
  for (size_t i = 1; i < tickFrames.size(); ++i) EXPECT_NEAR(tickFrames[i] - tickFrames[i - 1], 60, 1);
}

// Rounding goes towards positive infinity: 1.2 becomes 2, a whole 2.0 stays 2, and -0.5 becomes 0
// and not -1.
TEST_F(ResolverTest, ElectricTicksRoundUp) {
  const std::vector<std::pair<float, int>> cases = {{0.5f, 1}, {1.2f, 2}, {2.0f, 2}, {0.0f, 0}, {-0.5f, 0}};
  for (auto [damage, expected] : cases) {
    SCOPED_TRACE(damage);
    EXPECT_EQ(Logic::ElectricAttack(damage, 1.0f, 1.0f).GetTick(),
              (Logic::Tick{expected, AttackModifierType::Electric}));
  }
}

// Converting a float that does not fit into an int is undefined in C++, so the limits have to be
// handled before the cast. 3e9 is above the largest 32-bit int of 2147483647 and gives that limit;
// NaN has no nearest value and gives 0.
TEST_F(ResolverTest, RoundingUpSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(Logic::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Logic::CeilToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Logic::CeilToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Logic::CeilToInt(-1.5f), -1);
}

TEST_F(ResolverTest, SingleHitActsOnItsFirstUpdateOnly) {
  auto resolver = Resolve(std::make_shared<Logic::PushAttack>(7));
  EXPECT_TRUE(resolver->IsResolved()) << "a resolver counts as resolved until it starts";
  EXPECT_TRUE(log.ticks.empty()) << "nothing happens before the first update";
  // Records the state at the moment of the tick: a plain "tick" means the resolver still counted
  // as unresolved, so resolving comes after the damage.
  log.onTick = [&](const Logic::Tick&) { events.push_back(resolver->IsResolved() ? "tick after" : "tick"); };
  Run(0.25f, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "tick", "resolved"}));
  EXPECT_EQ(log.ticks, (std::vector<Logic::Tick>{{7, AttackModifierType::Pushing}}));
  EXPECT_TRUE(resolver->IsResolved());
}

// Frames 1 to 3 give 25 each. Frame 4 reaches the full second and resolves without an amount, so
// the total is 75 and not 100.
TEST_F(ResolverTest, ContinuousGivesAnAmountPerFrameAndNothingInItsLastFrame) {
  Resolve(std::make_shared<Drain>(1.0f));
  Run(0.25f, 6);
  EXPECT_EQ(log.ticks, (std::vector<Logic::Tick>(3, Logic::Tick{25, AttackModifierType::Poisoned})));
  EXPECT_EQ(resolvedFrame, 4);
}

// The updater calls its listeners in the order they subscribed, and a resolver subscribes when the
// factory makes it.
TEST_F(ResolverTest, ResolversAdvanceInTheOrderTheyWereMade) {
  Resolve(std::make_shared<Logic::FreezingAttack>(1, 1.0f, 1.0f));
  Resolve(std::make_shared<Logic::BurningAttack>(2, 1.0f, 1.0f));
  Run(0.25f, 1);
  EXPECT_EQ(log.ticks, (std::vector<Logic::Tick>{{1, AttackModifierType::Freezing}, {2, AttackModifierType::Burning}}));
}

TEST_F(ResolverTest, AResolvedResolverIsReleased) {
  auto modifier = std::make_shared<Logic::BaseAttack>(1);
  // Kept as a weak pointer so that the test itself is no owner; the updater's subscription is then
  // the one thing left to hold the resolver.
  std::weak_ptr<Logic::IAffectResolver> resolver = factory.GetResolverFor(modifier);
  EXPECT_FALSE(resolver.expired()) << "the updater's subscription holds a resolver until it resolves";
  updater->Advance(0.25f);
  EXPECT_TRUE(resolver.expired());
  EXPECT_TRUE(updater->update.empty());
}

// typeid on the dereferenced pointer gives the class of the object, not the interface the factory
// returns.
TEST_F(ResolverTest, FactoryMapsEachAffectType) {
  EXPECT_EQ(typeid(*factory.GetResolverFor(std::make_shared<Logic::BaseAttack>(1))), typeid(Logic::SingleHitResolver));
  EXPECT_EQ(typeid(*factory.GetResolverFor(std::make_shared<Logic::ElectricAttack>(1.0f, 1.0f, 1.0f))),
            typeid(Logic::TickingAffectResolver));
  EXPECT_EQ(typeid(*factory.GetResolverFor(std::make_shared<Drain>(1.0f))), typeid(Logic::ContinuousAffectResolver));
}

TEST_F(ResolverTest, FactoryRejectsAnUnknownAffectTypeWithItsText) {
  try {
    factory.GetResolverFor(std::make_shared<Unplayable>());
    FAIL() << "expected TypeMappingException";
  } catch (const Logic::TypeMappingException& e) {
    // The whole text is compared, quotes included, with the affect type given as its number.
    EXPECT_STREQ(e.what(), "Could not map AttackModifier AffectType '7 to any of existing resolvers.'");
  }
  // A refused modifier must not leave a listener behind on the updater.
  EXPECT_TRUE(updater->update.empty());
}

}  // namespace

TEST_F(ResolverTest, EveryKindRaisesItsStartOnceAndIsUnresolvedWhileItRuns) {
  struct Case {
    const char* name;
    std::shared_ptr<Logic::AttackModifier> modifier;
    std::vector<std::string> expected;  // per frame of 0.25 s: what happened, then the state after it
  };
  // The entries starting with a bar are added after the update, the others during it. The burn of
  // 0.5 s ticks every 0.25 s, so its second tick and its end share frame 2. The drain of 0.75 s
  // ticks in frames 1 and 2 and ends silently in frame 3.
  const std::vector<Case> cases = {
      {"single hit", std::make_shared<Logic::PushAttack>(7), {"started", "tick", "resolved", "| resolved"}},
      {"ticking",
       std::make_shared<Logic::BurningAttack>(3, 0.5f, 4.0f),
       {"started", "tick", "| running", "tick", "resolved", "| resolved"}},
      {"continuous",
       std::make_shared<Drain>(0.75f),
       {"started", "tick", "| running", "tick", "| running", "resolved", "| resolved"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto resolver = Resolve(c.modifier);
    ASSERT_TRUE(resolver->IsResolved()) << "resolved until it starts";
    log.onTick = [&](const Logic::Tick&) { events.push_back(resolver->IsResolved() ? "tick when resolved" : "tick"); };
    // Ends when the resolver has left the updater; one that failed to resolve would keep this loop
    // going for ever.
    while (!updater->update.empty()) {
      updater->Advance(0.25f);
      events.push_back(resolver->IsResolved() ? "| resolved" : "| running");
    }
    EXPECT_EQ(events, c.expected);
    // The callback refers to this round's local resolver, so it must not outlive the round.
    log.onTick = nullptr;
  }
}
