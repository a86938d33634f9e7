/*
 * Tests how a death is matched to the transition that ends the enemy's behaviour, and what each
 * transition then does to the body. A killing hit or tick sets a trigger on the affect target;
 * rules read the trigger and the kinds of damage, and the first transition whose rules hold takes
 * the death and uses the trigger up. The rules are tested on a bare target, the transitions on the
 * shipped enemy. A search for a valid transition therefore changes state: its result has to be
 * kept and performed, not searched for again. SetUp is called once more wherever a table needs a
 * fresh enemy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "framework/utils/scene_object_extensions.h"
#include "gameplay/body/effects.h"
#include "gameplay/enemies/behaviour/behaviour_states.h"
#include "gameplay/enemies/death_transitions/atomic_transition.h"
#include "gameplay/enemies/death_transitions/balloon_transition.h"
#include "gameplay/enemies/death_transitions/death_rules.h"
#include "gameplay/enemies/death_transitions/dissolve_transition.h"
#include "gameplay/enemies/death_transitions/fracturing_transition.h"
#include "gameplay/enemies/death_transitions/slicing_transition.h"
#include "gameplay/enemies/death_transitions/snow_transition.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/state_machine/state_machine.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "platform/core/find_objects.h"
#include "platform/core/random.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/log_capture.h"

using namespace enemy_test;
namespace B = NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour;
namespace sm = NorwickGames::Quenby::StateMachine;
using Logic::AttackModifierType;
using Kinds = std::vector<AttackModifierType>;

namespace {

constexpr auto Base = AttackModifierType::Base;
constexpr auto Burning = AttackModifierType::Burning;
constexpr auto Freezing = AttackModifierType::Freezing;
constexpr auto Electric = AttackModifierType::Electric;
constexpr auto Pushing = AttackModifierType::Pushing;
constexpr auto Fracturing = AttackModifierType::Fracturing;

// ---- the rules, on a bare affect target ----

struct Target {
  // Builds the least a rule needs: a health store of 100 and an affect target that points to it. A
  // blow of 500 is then sure to kill and one of 10 is not.
  Target() {
    root = platform::GameObject::Create("Enemy");
    health = root->AddComponent<DamageHandler>();
    health->maxHealth = 100;
    affects = root->AddComponent<Std::EntityAffectsTarget>();
    affects->damageHandler = RefTo(health);
  }
  // Adds a rule to the same object and returns a plain pointer to it. The object owns the rule, so
  // the pointer is good only as long as this Target lives.
  template <class R>
  R* Rule(bool filter, Kinds kinds) {
    auto* rule = root->AddComponent<R>();
    rule->affectsTarget = RefTo(affects);
    rule->filterByModifiers = filter;
    rule->validModifierTypes = std::move(kinds);
    return rule;
  }
  // The qualified name is needed: inside this struct a plain Hit would find this method and not
  // the helper that builds the attack.
  void Hit(int damage, Kinds kinds) { affects->InitialAffectWith(enemy_test::Hit(damage, std::move(kinds))); }
  void Tick(int damage, AttackModifierType kind) { affects->SingleAffectWith({damage, kind}); }

  // Declared first, so the harness is up before the object is created and is still there when the
  // object is released.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::GameObject> root;
  DamageHandler* health = nullptr;
  Std::EntityAffectsTarget* affects = nullptr;
};

// Each row asks the rule three times: before the death, after it, and once more. Only the second
// may hold. A rule that does not fire must leave the trigger set, because another rule may still
// need it.
TEST(DeathRules, ARuleFiresOnceForADeathOfItsKindAndLeavesOtherDeathsToOtherRules) {
  struct Case {
    const char* name;
    bool initialRule;  // else a post-attack rule
    bool filter;
    Kinds kinds;
    // A killing hit carries both Base and Burning, so a list with either kind matches it, while
    // one with only Freezing and Electric does not.
    bool byTick;  // the killing blow: a Burning tick, else an initial attack of Base and Burning
    bool valid;
    bool triggerLeft;  // the trigger of the killing kind after the rule was asked
  };
  const Case cases[] = {
      {"an initial rule listing one of the hit's kinds", true, true, {Base}, false, true, false},
      {"an initial rule listing none of them", true, true, {Freezing, Electric}, false, false, true},
      {"a tick death fires the post-attack rule of its kind", false, true, {Burning}, true, true, false},
      {"a tick death is not an initial rule's, whatever it lists", true, true, {Burning, Base}, true, false, true},
      {"a tick death is not an unfiltered initial rule's either", true, false, {}, true, false, true},
      {"a hit death is not a post-attack rule's", false, false, {}, false, false, true},
      {"a post-attack rule of another kind", false, true, {Freezing}, true, false, true},
      {"the filter on with an empty list never fires", true, true, {}, false, false, true},
      {"the filter off fires on the trigger alone", true, false, {}, false, true, false},
      {"the filter off ignores the list", false, false, {Freezing}, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Target t;
    // The two branches have different types, so one is cast to the shared base to give the
    // conditional expression a single type.
    Fx::DeathRule* rule = c.initialRule
                              ? static_cast<Fx::DeathRule*>(t.Rule<Fx::InitialAttackDeathRule>(c.filter, c.kinds))
                              : t.Rule<Fx::PostAttackDeathRule>(c.filter, c.kinds);
    t.Hit(10, {Base});  // an earlier hit that did not kill, so both kinds have a record
    t.Tick(10, Burning);
    // Two blows of 10 leave 80 of the 100 health. Both kinds of damage are on record by now, so it
    // is the missing trigger that refuses here.
    EXPECT_FALSE(rule->IsValid()) << "nothing killed yet";
    if (c.byTick)
      t.Tick(500, Burning);
    else
      t.Hit(500, {Base, Burning});
    EXPECT_EQ(rule->IsValid(), c.valid);
    // Looks only at the trigger that belongs to the killing blow; the other kind is not part of
    // the expectation.
    const bool left = c.byTick ? t.affects->PostAttackDeathTrigger : t.affects->InitialAttackDeathTrigger;
    EXPECT_EQ(left, c.triggerLeft);
    // Holds for every row: a rule that fired has used the trigger up, and one that refused the
    // death refuses it again.
    EXPECT_FALSE(rule->IsValid()) << "one death fires a rule once";
  }
}

// Takes the two halves of a rule apart. ValidateDamageType looks only at the recorded kinds and
// needs no death; CheckDeathTrigger looks only at the trigger and clears it as it reads it.
TEST(DeathRules, TheFilterNeedsARecordAndTheTriggerIsReadAndClearedApart) {
  Target t;
  auto* initial = t.Rule<Fx::InitialAttackDeathRule>(true, {Base});
  auto* post = t.Rule<Fx::PostAttackDeathRule>(true, {Base});
  EXPECT_FALSE(initial->ValidateDamageType()) << "no initial attack recorded yet";
  EXPECT_FALSE(post->ValidateDamageType()) << "no tick recorded yet";
  initial->filterByModifiers = false;
  EXPECT_TRUE(initial->ValidateDamageType());
  // Set by hand, without any damage, to show that the check depends on the flag alone. The second
  // call finds it already cleared.
  t.affects->InitialAttackDeathTrigger = true;
  EXPECT_TRUE(initial->CheckDeathTrigger());
  EXPECT_FALSE(t.affects->InitialAttackDeathTrigger);
  EXPECT_FALSE(initial->CheckDeathTrigger());

  // This rule never gets an affectsTarget. It must answer false and not fail, even with the filter
  // off.
  auto* orphan = t.root->AddComponent<Fx::InitialAttackDeathRule>();
  orphan->filterByModifiers = false;
  EXPECT_FALSE(orphan->IsValid()) << "without an affect target there is no trigger";
}

// The trigger is written by every blow that takes health, to true or to false, so a leftover from
// before cannot pass for a new death. Hits and ticks each write only their own trigger.
TEST(DeathRules, EveryHitThatTakesHealthSetsItsTriggerToWhetherItKilled) {
  struct Step {
    bool tick;
    int damage;
    bool initialTrigger;
    bool postTrigger;
  };
  struct Case {
    const char* name;
    bool staleInitial, stalePost;  // triggers left set before the steps
    std::vector<Step> steps;
  };
  // In the third row 10 and then 90 add up to the full 100, so the trigger is false after the
  // first step and true after the second. In the last row the tick of 100 kills, and the blows
  // after it take no health, so they must not clear the trigger.
  const Case cases[] = {
      {"a hit that does not kill clears a stale trigger", true, false, {{false, 10, false, false}}},
      {"a tick that does not kill clears only its own", true, true, {{true, 10, true, false}}},
      {"the killing hit sets it", false, false, {{false, 10, false, false}, {false, 90, true, false}}},
      {"after death nothing takes health: the trigger stays",
       false,
       false,
       {{true, 100, false, true}, {true, 10, false, true}, {false, 10, false, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Target t;
    t.affects->InitialAttackDeathTrigger = c.staleInitial;
    t.affects->PostAttackDeathTrigger = c.stalePost;
    for (const auto& step : c.steps) {
      if (step.tick)
        t.Tick(step.damage, Burning);
      else
        t.Hit(step.damage, {Base});
      // Both triggers are checked after every step and not only at the end, so a value that is
      // wrong for just one step is caught.
      EXPECT_EQ(t.affects->InitialAttackDeathTrigger, step.initialTrigger);
      EXPECT_EQ(t.affects->PostAttackDeathTrigger, step.postTrigger);
    }
  }
}

// Two death transitions sharing one death: the first that holds takes it.
TEST(DeathRules, ADeathOfAnotherKindPassesToTheNextTransitionAndAnAndListLosesNothing) {
  Target t;
  // The slicing transition serves here only as a carrier of rules; none of these transitions is
  // performed.
  auto freezing = std::make_shared<Fx::DeathSlicingTransition>();
  freezing->rules->push_back(platform::Ref<sm::Rule>::FromThis(t.Rule<Fx::InitialAttackDeathRule>(true, {Freezing})));
  auto burning = std::make_shared<Fx::DeathSlicingTransition>();
  burning->rules->push_back(platform::Ref<sm::Rule>::FromThis(t.Rule<Fx::InitialAttackDeathRule>(true, {Burning})));
  t.Hit(500, {Burning});
  // The order of the questions matters: the transition that must refuse goes first, and the death
  // has to survive its refusal.
  EXPECT_FALSE(freezing->IsValid());
  EXPECT_TRUE(t.affects->InitialAttackDeathTrigger) << "the first leaves the trigger set";
  EXPECT_TRUE(burning->IsValid());
  EXPECT_FALSE(t.affects->InitialAttackDeathTrigger);

  // An AND of an initial and a post-attack rule: a hit death holds the first and
  // fails the second; the death must stay for the transition after it.
  Target u;
  // The first rule alone would hold for this death. If it cleared the trigger before the second
  // refused, the death would be lost to the transition after it.
  auto both = std::make_shared<Fx::DeathSlicingTransition>();
  both->rulesOperator = sm::Transition::RulesOperator::AND;
  both->rules->push_back(platform::Ref<sm::Rule>::FromThis(u.Rule<Fx::InitialAttackDeathRule>(false, {})));
  both->rules->push_back(platform::Ref<sm::Rule>::FromThis(u.Rule<Fx::PostAttackDeathRule>(false, {})));
  auto any = std::make_shared<Fx::DeathSlicingTransition>();
  any->rules->push_back(platform::Ref<sm::Rule>::FromThis(u.Rule<Fx::InitialAttackDeathRule>(false, {})));
  u.Hit(500, {Base});
  EXPECT_FALSE(both->IsValid());
  EXPECT_TRUE(u.affects->InitialAttackDeathTrigger) << "a refused AND list uses nothing up";
  EXPECT_TRUE(any->IsValid());
  // The same transition held a line earlier, so this second refusal shows that the death has now
  // been used up.
  EXPECT_FALSE(any->IsValid());
}

// ---- the transitions, on the shipped enemy ----

class DeathTransitions : public EnemyTemplate {
 protected:
  // Finds both pointers again each time. Tests call SetUp several times, and pointers kept from
  // the previous enemy would no longer belong to the one under test.
  void SetUp() override {
    EnemyTemplate::SetUp();
    behaviour = enemy->transform()->GetComponentInChildren<sm::StateMachine>(true);
    dead = enemy->transform()->GetComponentInChildren<B::DeadState>(true);
  }
  // Returns the first transition of this type in the machine's own order, or null if there is
  // none. The machine owns it, so the pointer must not be kept across another SetUp.
  template <class T>
  T* Transition() const {
    for (auto& t : behaviour->anyStateTransitions)
      if (auto* found = dynamic_cast<T*>(t.get())) return found;
    return nullptr;
  }
  bool Dead() const { return dead->gameObject()->activeSelf(); }
  bool Shown() const { return enemy->activeSelf(); }
  // Goes through the affect target, so the initial-attack trigger is set. The point decides where
  // a fracture starts, and tests that do not care about it leave it at the origin.
  void KillByHit(Kinds kinds, glm::vec3 point = glm::vec3(0.0f)) {
    auto hit = Hit(1000, std::move(kinds));
    hit.point = point;
    hit.direction = {0, 0, -1};
    affects->InitialAffectWith(hit);
  }
  // The same death by a tick: it sets the post-attack trigger and carries a single kind, no point
  // and no direction.
  void KillByTick(AttackModifierType kind) { affects->SingleAffectWith({1000, kind}); }
  // The live pooled instances of an effect template.
  static std::vector<NorwickGames::Vantrels::Effects::DespawnParticles*> Spawned(const std::string& effect) {
    std::vector<NorwickGames::Vantrels::Effects::DespawnParticles*> out;
    // Tests that the name starts with the template's name, so an instance with something added
    // after it is found too.
    for (auto* fx : platform::FindObjectsOfType<NorwickGames::Vantrels::Effects::DespawnParticles>())
      if (fx->gameObject()->name().rfind(effect, 0) == 0) out.push_back(fx);
    return out;
  }
  // Reads x alone, which is enough as long as the enemy is scaled evenly on all axes.
  float Scale() const { return enemy->transform()->localScale().x; }

  sm::StateMachine* behaviour = nullptr;
  B::DeadState* dead = nullptr;
};

// Searches and performs by hand without a step in between, so the machine cannot take the death by
// itself before the test has seen which transition was chosen.
TEST_F(DeathTransitions, EveryDeathEndsTheBehaviourThroughTheTransitionOfItsKind) {
  struct Case {
    const char* name;
    bool byTick;
    Kinds kinds;
    const char* transition;
  };
  const Case cases[] = {
      {"freezing hit", false, {Freezing}, "DeathSnowTransition"},
      {"freezing tick", true, {Freezing}, "DeathSnowTransition"},
      {"push", false, {Pushing}, "DeathBalloonTransition"},
      {"wind: the effects machine lifts it, no balloon", false, {AttackModifierType::Windy}, "DeathSlicingTransition"},
      {"electric hit", false, {Electric}, "DeathAtomicTransition"},
      {"burning tick", true, {Burning}, "DeathDissolveTransition"},
      {"burning with base: the first listed kind that matches", false, {Base, Burning}, "DeathDissolveTransition"},
      {"fracturing", false, {Fracturing}, "DeathFracturingTransition"},
      {"base: the transition that takes any death", false, {Base}, "DeathSlicingTransition"},
      {"a tick of a kind nobody lists", true, {AttackModifierType::Poisoned}, "DeathSlicingTransition"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EXPECT_EQ(behaviour->SearchForValidTransition(), nullptr) << "alive, idle and not enabled";
    // A tick has one kind only, so the first of the row's list is used.
    if (c.byTick)
      KillByTick(c.kinds[0]);
    else
      KillByHit(c.kinds);
    auto* fired = behaviour->SearchForValidTransition();
    ASSERT_NE(fired, nullptr);
    // Keeps what follows the last "::" of the full type name, so "a::b::DeathSnowTransition" is
    // compared as "DeathSnowTransition".
    std::string type = platform::DemangledName(typeid(*fired));
    EXPECT_EQ(type.substr(type.rfind("::") + 2), c.transition);
    EXPECT_EQ(behaviour->SearchForValidTransition(), nullptr) << "the death was used up";
    // Performs the transition found above, since a new search would find nothing.
    behaviour->PerformTransition(*fired);
    // Some transitions enter the end state only after their effect has played, so the check waits
    // long enough for the slowest of them.
    harness.StepSeconds(5.0);
    EXPECT_TRUE(Dead());
  }
}

// The body parts take the last health from the health store itself, past the
// affect target: no trigger is set, and the last transition still ends the
// behaviour, once.
TEST_F(DeathTransitions, ADeathByTheBodyPartsAloneStillEndsTheBehaviourOnce) {
  // Leaves a record of a Freezing hit but no trigger. The later death must not be taken for a
  // freezing one because of it.
  affects->InitialAffectWith(Hit(30, {Freezing}));  // an earlier hit that did not kill
  EXPECT_EQ(behaviour->SearchForValidTransition(), nullptr);
  // Damages the health store directly, so the affect target never sees the killing blow.
  ASSERT_TRUE(health->HandleDamage(1000));
  ASSERT_FALSE(view->IsActive());
  auto* fired = behaviour->SearchForValidTransition();
  ASSERT_NE(fired, nullptr);
  // With no trigger set, the rules for single kinds cannot hold, and the death falls to the
  // transition that takes any.
  EXPECT_NE(dynamic_cast<Fx::DeathSlicingTransition*>(fired), nullptr);
  EXPECT_EQ(behaviour->SearchForValidTransition(), nullptr) << "once";
  behaviour->PerformTransition(*fired);
  harness.Step();
  EXPECT_TRUE(Dead());
}

// Follows the one-second shrink at four points: the first frame, about 0.5 seconds, about 0.85 and
// just past 1.05. The end state is entered at the first, while the enemy is hidden and its puff
// spawned only at the last.
TEST_F(DeathTransitions, AnAtomicDeathEntersTheEndStateAtOnceThenShrinksAwayIntoItsPuff) {
  auto* atomic = Transition<Fx::DeathAtomicTransition>();
  ASSERT_NE(atomic, nullptr);
  EXPECT_FLOAT_EQ(atomic->timeToDie, 1.0f);
  KillByHit({Electric});
  harness.Step();
  EXPECT_TRUE(Dead()) << "the end state is entered the frame the transition starts";
  EXPECT_TRUE(Shown());
  EXPECT_GT(Scale(), 0.9f);
  harness.StepSeconds(0.5);
  EXPECT_GT(Scale(), 1.0f) << "in-back: it first swells a little";
  harness.StepSeconds(0.35);
  EXPECT_GT(Scale(), 0.0f);
  EXPECT_LT(Scale(), 0.9f);
  EXPECT_TRUE(Shown()) << "still shrinking";
  EXPECT_TRUE(Spawned("EnemyDisappear").empty());
  harness.StepSeconds(0.2);
  EXPECT_FALSE(Shown());
  // The scale stays at zero after the enemy is hidden and is not put back.
  EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
  auto puffs = Spawned("EnemyDisappear");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_NEAR(glm::length(puffs[0]->transform()->position() - enemy->transform()->position()), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, so w may be 1 or -1 for an unrotated
  // puff.
  EXPECT_NEAR(std::abs(puffs[0]->transform()->rotation().w), 1.0f, 1e-6f) << "unrotated";
}

// The random draw pinned to its top: the sway goes the full strength to the right.
class TopRandom : public platform::IRandomSource {
 public:
  // Both ways of drawing return their highest value, so the result does not depend on which of
  // them the sway uses.
  std::uint32_t NextUInt() override { return 0xFFFFFFFFu; }
  float Value() override { return 1.0f; }
};

// Measures the flight as an offset from the starting position, split into up, along the enemy's
// right and along the remaining axis. The enemy is turned and scaled first, so that a sway along
// the world's x or a swell to a fixed size would fail.
TEST_F(DeathTransitions, ABalloonSwellsByItsAmountFliesUpSwayingAlongItsRightAndIsHiddenWhenTheRiseEnds) {
  struct Case {
    const char* name;
    int shakeAmount;
    // Multiplied by the strength of 0.5 used below, so 1 means half a unit to the side at the end.
    // A count of zero or less is treated as one sway, which ends aside and logs an error.
    float endsAside;  // along the right, in units of the strength
    bool error;
  };
  const Case cases[] = {
      {"four sways end where they began", 4, 0.0f, false},
      {"three end aside", 3, 1.0f, false},
      {"no sway counts as one", 0, 1.0f, true},
      {"a negative count too", -2, 1.0f, true},
  };
  // The random source is shared by the whole program, so the old one is kept and put back after
  // the last row.
  auto previous = platform::Random::SetSource(std::make_shared<TopRandom>());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto* balloon = Transition<Fx::DeathBalloonTransition>();
    ASSERT_NE(balloon, nullptr);
    balloon->shakeAmount = c.shakeAmount;
    balloon->shakeStrength = 0.5f;
    // Turned a quarter about y, the enemy's right is the world's -z.
    enemy->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    enemy->transform()->SetLocalScale(glm::vec3(2.0f));  // the swell adds to the present scale
    // Read after the turn and before the death, so it is the direction the sway has to follow.
    const glm::vec3 right = balloon->transform()->right();
    ASSERT_NEAR(right.z, -1.0f, 1e-5f);
    const glm::vec3 start = enemy->transform()->position();
    platform::testing::LogCapture log;
    KillByHit({Pushing});
    harness.Step();
    EXPECT_TRUE(Dead());
    auto smoke = Spawned("EnemySmoke");
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_NEAR(glm::length(smoke[0]->transform()->position() - (start + glm::vec3(0, 1, 0))), 0.0f, 1e-4f);
    // Waits slightly longer than the swell, by 0.02 seconds, so the scale has come to rest before
    // it is compared.
    harness.StepSeconds(balloon->scaleTime + 0.02);
    // The amount is added and not multiplied: from a scale of 2 the enemy ends at 2 plus
    // scaleAmount.
    EXPECT_NEAR(Scale(), 2.0f + balloon->scaleAmount, 1e-4f);
    EXPECT_TRUE(Shown());
    float farthestAside = 0.0f, farthestAlong = 0.0f;
    // The condition also does the measuring: it records the farthest offsets on each call before
    // it answers, so the position at which the enemy is hidden is included. The limit of 600 keeps
    // a balloon that never ends from running forever.
    ASSERT_TRUE(harness.RunUntil(
        [&] {
          const glm::vec3 moved = enemy->transform()->position() - start;
          farthestAside = std::max(farthestAside, std::abs(glm::dot(moved, right)));
          // With the right along -z and the rise along y, x is the one axis the enemy must not
          // move on.
          farthestAlong = std::max(farthestAlong, std::abs(moved.x));
          return !Shown();
        },
        600));
    const glm::vec3 moved = enemy->transform()->position() - start;
    EXPECT_NEAR(moved.y, balloon->flyHeight, 1e-2f);
    EXPECT_NEAR(glm::dot(moved, right), c.endsAside * balloon->shakeStrength, 1e-2f);
    // Needed beside the end position: four sways end at zero, and so would an enemy that never
    // swayed at all.
    EXPECT_NEAR(farthestAside, balloon->shakeStrength, 1e-2f) << "the sway reaches its strength";
    EXPECT_LT(farthestAlong, 1e-2f) << "and no other way";
    EXPECT_EQ(log.Contains("shakeAmount"), c.error);
  }
  platform::Random::SetSource(previous);
}

// Here the view comes first and the end state after it, the other way round from the atomic death.
// The flakes appear at once, the enemy stays for the whole delay, and only then is it hidden.
TEST_F(DeathTransitions, ASnowDeathHidesTheEnemyAfterItsDelayUnlessItBreaksIt) {
  auto* snow = Transition<Fx::DeathSnowTransition>();
  ASSERT_NE(snow, nullptr);
  EXPECT_FALSE(snow->applyFracture);
  KillByTick(Freezing);
  harness.Step();
  auto flakes = Spawned("EnemySnow");
  ASSERT_EQ(flakes.size(), 1u);
  // Turns the forward axis by the effect's own rotation: -90 degrees about x takes (0, 0, 1) to
  // (0, 1, 0).
  const glm::vec3 upward = flakes[0]->transform()->rotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(upward.y, 1.0f, 1e-5f) << "turned -90 degrees about x, the burst points up";
  EXPECT_FALSE(Dead()) << "the end state waits for the view";
  // Stops 0.2 seconds short of the delay, where the enemy must still be visible. The 0.3 seconds
  // that follow cross the end of it.
  harness.StepSeconds(snow->delayBeforeDisappearing - 0.2);
  EXPECT_TRUE(Shown());
  harness.StepSeconds(0.3);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(dead->gameObject()->activeSelf()) << "the end state was entered after the view";
}

// The fracture's pieces follow from the point and the seed: a block of our own
// (a mesh without a renderer, so that it adds nothing to the enemy's bounds) tells
// which point the enemy was broken at. Where each piece lies in the block's space,
// and where it would lie for each point, is taken when the block breaks.
using Centres = std::vector<glm::vec3>;

// The plain average of the vertices, not the centre of the volume. That is enough here because it
// is only compared with averages taken the same way. A mesh without vertices gives zero and avoids
// a division by zero.
glm::vec3 Centre(const platform::render::Mesh& mesh) {
  glm::vec3 sum(0.0f);
  for (const auto& v : mesh.vertices()) sum += v;
  return mesh.vertices().empty() ? sum : sum / static_cast<float>(mesh.vertices().size());
}

// The farthest a piece lies from its match; pieces that do not pair up are far.
float Distance(const Centres& a, const Centres& b) {
  // The large value fails every upper limit. It also covers two empty lists, which would otherwise
  // count as a perfect match when nothing broke.
  if (a.size() != b.size() || a.empty()) return 1e9f;
  float farthest = 0.0f;
  // Pieces are matched by index, so both lists must come from breaks that yield their pieces in
  // the same order.
  for (size_t i = 0; i < a.size(); ++i) farthest = std::max(farthest, glm::length(a[i] - b[i]));
  return farthest;
}

// Adds a block with a known mesh, seed and piece count to the enemy. When it breaks, its real
// pieces are stored beside the two sets that the bounds centre and the blow would give, and the
// tests then see which set the real ones match.
class FracturePoint : public DeathTransitions {
 protected:
  void SetUp() override {
    DeathTransitions::SetUp();
    // The transition alone: the effects machine's death state would throw and
    // break the same body.
    platform::Object::DestroyImmediate(starter);
    // The component was destroyed just above, so the pointer is cleared and not left dangling.
    starter = nullptr;
    auto go = platform::GameObject::Create("Block");
    go->transform()->SetParent(view->EffectsView()->transform(), false);
    go->transform()->SetLocalPosition({0, 1, 0});
    // Kept as a member because PiecesAt breaks the same mesh again for the comparison.
    cube = platform::render::Mesh::CreateCube();
    go->AddComponent<platform::render::MeshFilter>()->SetSharedMesh(cube);
    block = go->AddComponent<NorwickGames::Drummel::MeshFracture>();
    block->piecesCount = 2;  // one cut: the pieces move smoothly with the point
    // Must stay equal to the seed passed to Break in PiecesAt, otherwise the expected pieces are
    // cut differently and match nothing.
    block->seed = 11;
    // Runs at the moment the block breaks and starts from an empty list, so the pieces are those
    // of this break alone.
    block->OnFracture.AddListener([this](platform::GameObject*, platform::GameObject* root) {
      pieces.clear();
      // Each piece sits at its centre, in the block's own space scaled by the block's.
      for (auto& child : root->transform()->children())
        pieces.push_back(child->transform()->localPosition() / child->transform()->localScale());
      // Measured inside the callback because the body may be moving: bounds taken later in the
      // test could have another centre.
      atCentre = PiecesAt(NorwickGames::Tools::SceneObjectExtensions::GetBounds(*enemy).center);
      atBlow = PiecesAt(blow);
    });
  }
  // Gives the centres of the pieces for a break at a world point. The point is brought into the
  // block's space first, which depends on where the block is at the time of the call.
  Centres PiecesAt(const glm::vec3& world) const {
    Centres out;
    for (auto& m : NorwickGames::Drummel::MeshFracture::Break(*cube, block->transform()->InverseTransformPoint(world),
                                                              block->piecesCount, 11))
      out.push_back(Centre(*m));
    return out;
  }

  // Away from the middle on purpose, so that a break here and one at the bounds centre give
  // clearly different pieces.
  const glm::vec3 blow{0.45f, 1.9f, 0.45f};
  std::shared_ptr<platform::render::Mesh> cube;
  NorwickGames::Drummel::MeshFracture* block = nullptr;
  Centres pieces, atCentre, atBlow;
};

// Kills with a hit that has a point of its own and shows that the snow death does not break the
// enemy there.
TEST_F(FracturePoint, ASnowDeathWithFractureBreaksFromTheBoundsCentreAndKeepsTheEnemy) {
  // The block alone breaks, in the frame the bounds are measured.
  for (auto* fracture : view->EffectsView()->GetFractureGeometries())
    if (fracture != block) platform::Object::DestroyImmediate(fracture);
  auto* snow = Transition<Fx::DeathSnowTransition>();
  snow->applyFracture = true;
  KillByHit({Freezing}, blow);
  harness.StepSeconds(0.3);
  ASSERT_TRUE(block->fractured());
  // The body settles a little while it breaks, so the centre is matched loosely:
  // nearer the pieces the centre gives than those the blow would.
  ASSERT_GT(Distance(atCentre, atBlow), 0.08f) << "the two points must break differently";
  // A comparison and not a fixed limit: the pieces only have to be nearer to one set than to the
  // other, which the distance of 0.08 between the two makes meaningful.
  EXPECT_LT(Distance(pieces, atCentre), Distance(pieces, atBlow));

  // Goes a second past the delay at which the plain snow death would have hidden the enemy.
  harness.StepSeconds(snow->delayBeforeDisappearing + 1.0);
  EXPECT_TRUE(Shown()) << "kept active on this branch";
  EXPECT_TRUE(Dead());
}

// With a push the ragdoll is thrown first and the breaking waits for ragdollDelay; without one the
// breaking starts at once. A force of zero or below is replaced and logged, and the throw still
// happens.
TEST_F(FracturePoint, AFracturingDeathPushesTheRagdollThenBreaksEveryComponentAtTheBlow) {
  struct Case {
    const char* name;
    bool applyRagdoll;
    float force;
    bool error;
  };
  const Case cases[] = {
      {"no push", false, 0.0f, false},
      {"an authored force", true, 40.0f, false},
      {"an unauthored force: the default with an error", true, 0.0f, true},
      {"a negative force", true, -5.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto* fracturing = Transition<Fx::DeathFracturingTransition>();
    ASSERT_NE(fracturing, nullptr);
    fracturing->applyRagdoll = c.applyRagdoll;
    fracturing->ragdollForce = c.force;
    const auto fractures = view->EffectsView()->GetFractureGeometries();
    // The order of this list is used below: its first entry is taken to show that nothing is
    // broken during the delay.
    ASSERT_GE(fractures.size(), 2u) << "the body's and the block";
    platform::testing::LogCapture log;
    KillByHit({Fracturing}, blow);
    harness.Step();
    // Both sides are truth values, so this one line expects a throw in the rows with a push and
    // none in the first row.
    EXPECT_EQ(!view->Ragdoll()->isOn(), c.applyRagdoll) << "thrown";
    if (c.applyRagdoll) {
      EXPECT_FALSE(fractures[0]->fractured()) << "the fracture waits for the push delay";
      harness.StepSeconds(fracturing->ragdollDelay);
    }
    // Allows 0.1 seconds for each component and 0.1 to spare: two components give 0.3 seconds.
    harness.StepSeconds(0.1 * static_cast<double>(fractures.size()) + 0.1);
    for (auto* fracture : fractures) EXPECT_TRUE(fracture->fractured());
    // The limit can be tight because the blow is a fixed world point, unlike the bounds centre of
    // a body that is still settling.
    EXPECT_LT(Distance(pieces, atBlow), 1e-4f) << "broken exactly at the blow";
    EXPECT_TRUE(Dead());
    EXPECT_EQ(log.Contains("ragdollForce"), c.error);
  }
}

// The end state must wait for the dissolve, so the test runs until it is entered and only then
// reads the controller, which has to be at its maximum by that time.
TEST_F(DeathTransitions, ADissolveDeathDissolvesTheBodyBeforeTheEndStateAndClearsTheParticles) {
  auto* dissolve = Transition<Fx::DeathDissolveTransition>();
  ASSERT_NE(dissolve, nullptr);
  auto fire = platform::Resources::Load<platform::GameObject>("Effects/EnemyFire");
  // The field holds a shared pointer, while GetComponent gives a plain one. The shared pointer is
  // taken from the component itself and cast back to its own type.
  dissolve->headFx = std::static_pointer_cast<platform::render::ParticleSystem>(
      fire->GetComponent<platform::render::ParticleSystem>()->shared_from_this());
  KillByTick(Burning);
  harness.Step();
  EXPECT_EQ(Effects().Spawned().size(), 1u) << "the head's flames";
  // One frame into the death the flames are burning but the behaviour has not ended.
  EXPECT_FALSE(Dead());
  auto* controller = Effects().DissolveController.TryGet();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(harness.RunUntil([&] { return Dead(); }, 600));
  EXPECT_FLOAT_EQ(controller->CurrentValue(), 1.0f) << "dissolved to its maximum";
  EXPECT_TRUE(Effects().Spawned().empty());
}

// A level unload in the middle of each death: the enemy destroyed with its
// transitions while their waits and tweens are pending. Under the sanitizers a
// touch of freed memory fails here; the log shows any other trace.
TEST_F(DeathTransitions, AnEnemyUnloadedMidDeathLeavesNothingRunning) {
  struct Case {
    const char* name;
    Kinds kinds;
    bool snowFracture;
  };
  const Case cases[] = {
      {"snow delay", {Freezing}, false}, {"snow fracture", {Freezing}, true}, {"balloon", {Pushing}, false},
      {"atomic", {Electric}, false},     {"dissolve", {Burning}, false},      {"fracturing", {Fracturing}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // All three settings are made for every row; only the transition that takes the row's death
    // makes use of its own.
    Transition<Fx::DeathSnowTransition>()->applyFracture = c.snowFracture;
    Transition<Fx::DeathFracturingTransition>()->applyRagdoll = true;
    Transition<Fx::DeathDissolveTransition>()->applyRagdoll = true;
    KillByHit(c.kinds);
    // Lets the death begin, so that its waits and tweens exist when the enemy is destroyed.
    harness.Step(2);
    // Drops whatever the death logged so far, so that only messages from after the destruction are
    // counted.
    harness.ClearLogs();
    platform::Object::Destroy(enemy);
    // Runs on for four seconds without the enemy, so that waits and tweens left behind would come
    // due and leave their trace in the log.
    harness.StepSeconds(4.0);
    EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
    EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Exception).empty());
  }
}

// Checks a second enemy asset by the list of its transitions and by one death from start to end,
// not by repeating every look.
TEST(ShootingEnemyDeath, TheShootingEnemyCarriesTheSameDeathsAndEndsInItsDeadState) {
  platform::testing::EngineHarness harness;
  auto prototype = platform::Resources::Load<platform::GameObject>("Enemies/ShootingEnemy");
  ASSERT_NE(prototype, nullptr);
  auto* enemy = platform::Instantiate(*prototype, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0)).get();
  harness.Step();
  auto* behaviour = enemy->transform()->GetComponentInChildren<sm::StateMachine>(true);
  ASSERT_NE(behaviour, nullptr);
  std::vector<std::string> types;
  for (auto& t : behaviour->anyStateTransitions) {
    std::string type = platform::DemangledName(typeid(*t.get()));
    types.push_back(type.substr(type.rfind("::") + 2));
  }
  // The order is part of the check. The first transition that holds takes the death, so the
  // slicing one, which accepts any death, has to be last or the others would never get their turn.
  EXPECT_EQ(types, (std::vector<std::string>{"DeathSnowTransition", "DeathBalloonTransition", "DeathAtomicTransition",
                                             "DeathDissolveTransition", "DeathFracturingTransition",
                                             "DeathSlicingTransition"}));
  auto* dead = enemy->transform()->GetComponentInChildren<B::DeadState>(true);
  ASSERT_NE(dead, nullptr);
  // No transition is performed by hand here: within one step the machine has to find it and enter
  // the dead state by itself.
  enemy->GetComponent<Std::EntityAffectsTarget>()->InitialAffectWith(Hit(1000, {Base}));
  harness.Step();
  EXPECT_TRUE(dead->gameObject()->activeSelf());
}

}  // namespace
