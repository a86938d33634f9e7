/*
 * Checks when a transition is valid, with no machine or frames involved: rule lists under AND and
 * OR, the wait for a start state, and one-shot rules. Each table row builds a new transition and
 * calls IsValid once, so the counts and flags read afterwards describe a single evaluation.
 * CountingRule shows how far the list was walked, while OneShotRule shows whether looking at a
 * rule also used it up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "state_machine_fakes.h"

using namespace sm_test;
using Operator = sm::Transition::RulesOperator;

namespace {

// A rule list and its expected result. The asked counts are in list order: a 0 marks a rule that
// must not be reached, and a 1 also means that the rule is not asked again once the transition is
// found valid.
struct CombinationCase {
  const char* name;
  Operator op;
  std::optional<std::vector<bool>> answers;  // nullopt: no list at all
  bool valid;
  std::vector<int> asked;
};

TEST(RuleCombination, OperatorsOverListsWithEarlyStop) {
  // A missing list is valid under both operators, but an empty one is valid only under AND, since
  // OR needs at least one rule that holds.
  const std::vector<CombinationCase> cases = {
      {"AND, no list", Operator::AND, std::nullopt, true, {}},
      {"OR, no list", Operator::OR, std::nullopt, true, {}},
      {"AND, empty list", Operator::AND, std::vector<bool>{}, true, {}},
      {"OR, empty list", Operator::OR, std::vector<bool>{}, false, {}},
      {"AND, all true", Operator::AND, std::vector<bool>{true, true}, true, {1, 1}},
      {"OR, all true stops at the first", Operator::OR, std::vector<bool>{true, true}, true, {1, 0}},
      {"AND, one false stops there", Operator::AND, std::vector<bool>{true, false, true}, false, {1, 1, 0}},
      {"OR, one true after a false", Operator::OR, std::vector<bool>{false, true, false}, true, {1, 1, 0}},
      {"OR, all false asks all", Operator::OR, std::vector<bool>{false, false}, false, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto transition = std::make_shared<sm::AnyStateTransition>();
    transition->rulesOperator = c.op;
    std::vector<std::shared_ptr<CountingRule>> rules;
    if (!c.answers) {
      // A new transition already has a list, so the case without one is made by dropping it.
      transition->rules.reset();
    } else {
      for (bool answer : *c.answers) {
        rules.push_back(std::make_shared<CountingRule>());
        rules.back()->answer = answer;
        transition->rules->push_back(platform::Ref<sm::Rule>(rules.back()));
      }
    }
    EXPECT_EQ(transition->IsValid(), c.valid);
    std::vector<int> asked;
    for (auto& rule : rules) asked.push_back(rule->asked);
    EXPECT_EQ(asked, c.asked);
  }
}

struct FromToCase {
  const char* name;
  bool rulesHold;
  bool awaits;
  bool startCompleted;
  bool valid;
};

// Completion counts only when the transition awaits it, and it cannot make up for a failing rule:
// the last row has a completed start state and is still invalid.
TEST(FromToTransition, AwaitsTheStartStateOnlyAfterItsRules) {
  const std::vector<FromToCase> cases = {
      {"not awaiting ignores completion", true, false, false, true},
      {"awaiting a busy state", true, true, false, false},
      {"awaiting a completed state", true, true, true, true},
      {"rules first", false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = std::make_shared<FakeState>();
    start->Complete(c.startCompleted);
    auto rule = std::make_shared<CountingRule>();
    rule->answer = c.rulesHold;
    auto transition = std::make_shared<sm::FromToTransition>();
    transition->startState = platform::Ref<sm::State>(start);
    transition->awaitsForStartStateCompletion = c.awaits;
    transition->rules->push_back(platform::Ref<sm::Rule>(rule));
    EXPECT_EQ(transition->IsValid(), c.valid);
    EXPECT_EQ(rule->asked, 1) << "the rules are asked whatever the start state says";
  }
}

// A one-shot flag that splits looking from using up.
class OneShotRule : public sm::Rule {
 public:
  bool armed = true;
  // Looks and uses up in one call. A transition that walked its list with this would disarm the
  // first rule of {1, -1} although the second refuses.
  bool IsValid() override {
    const bool was = armed;
    armed = false;
    return was;
  }
  bool Holds() override { return armed; }
  void Consume() override { armed = false; }
};

struct OneShotCase {
  const char* name;
  Operator op;
  std::vector<int> rules;  // 1: an armed one-shot, 0: a disarmed one, -1: a plain rule answering false
  bool valid;
  std::vector<bool> armedAfter;  // of each one-shot, in list order
};

// For OR over {0, 1, 1} the first rule does not hold, the second makes the transition valid and
// loses its flag, and the third is left alone and stays armed, which gives {false, false, true}.
TEST(RuleCombination, OneShotRulesAreUsedUpOnlyByATransitionThatIsValid) {
  const std::vector<OneShotCase> cases = {
      {"AND, a later rule refuses: nothing used up", Operator::AND, {1, -1}, false, {true}},
      {"AND, a later one-shot is spent: the first keeps its flag", Operator::AND, {1, 0}, false, {true, false}},
      {"AND, all hold: all used up", Operator::AND, {1, 1}, true, {false, false}},
      {"OR, only the valid one is used up", Operator::OR, {0, 1, 1}, true, {false, false, true}},
      {"OR, none holds", Operator::OR, {-1, 0}, false, {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto transition = std::make_shared<sm::AnyStateTransition>();
    transition->rulesOperator = c.op;
    std::vector<std::shared_ptr<OneShotRule>> oneShots;
    std::vector<std::shared_ptr<CountingRule>> plain;
    for (int kind : c.rules) {
      if (kind < 0) {
        plain.push_back(std::make_shared<CountingRule>());
        plain.back()->answer = false;
        transition->rules->push_back(platform::Ref<sm::Rule>(plain.back()));
      } else {
        oneShots.push_back(std::make_shared<OneShotRule>());
        oneShots.back()->armed = kind == 1;
        transition->rules->push_back(platform::Ref<sm::Rule>(oneShots.back()));
      }
    }
    EXPECT_EQ(transition->IsValid(), c.valid);
    std::vector<bool> armed;
    for (auto& rule : oneShots) armed.push_back(rule->armed);
    EXPECT_EQ(armed, c.armedAfter);
  }
}

}  // namespace
