/*
 * Builds a character from JSON text, instantiates it and steps the engine to show that references
 * written in the text give a working state machine. The text becomes a prototype, the prototype a
 * live copy, and the states and rules are then fetched from the copy by type. The test steers the
 * machine just by changing the rules' answers between steps, and reads the outcome from which
 * state objects are active.
 */
#include <gtest/gtest.h>

#include "platform/core/instantiate.h"
#include "platform/reflect/templates.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"
#include "state_machine_fakes.h"

using namespace sm_test;

// These names are what the "type" entries in the JSON refer to, so a change here has to be made
// there too.
VANTRELS_REGISTER_AS(sm_test::FakeState, NorwickGames::Quenby::StateMachine::State, "StateMachineTestState");
VANTRELS_REGISTER_AS(sm_test::CountingRule, NorwickGames::Quenby::StateMachine::Rule, "StateMachineTestRule");

namespace {

// A machine as content authors it: states as children, transitions and rules as
// components of the character, all joined by references.
const char* const kCharacter = R"({
  "name": "Character",
  "components": [
    {"type": "StateMachine", "id": "machine",
     "fields": {"initialState": {"$ref": "idle"}, "autoInitialized": true,
                "anyStateTransitions": [{"$ref": "toFall"}]}},
    {"type": "FromToTransition", "id": "toWalk",
     "fields": {"rulesOperator": "OR", "rules": [{"$ref": "go"}], "endState": {"$ref": "walk"},
                "startState": {"$ref": "idle"}, "awaitsForStartStateCompletion": true}},
    {"type": "AnyStateTransition", "id": "toFall",
     "fields": {"rulesOperator": 0, "rules": [{"$ref": "falling"}], "endState": {"$ref": "fall"}}},
    {"type": "StateMachineTestRule", "id": "go"},
    {"type": "StateMachineTestRule", "id": "falling"}
  ],
  "children": [
    {"name": "Idle", "components": [{"type": "StateMachineTestState", "id": "idle",
                                     "fields": {"transitions": [{"$ref": "toWalk"}]}}]},
    {"name": "Walk", "components": [{"type": "StateMachineTestState", "id": "walk"}]},
    {"name": "Fall", "components": [{"type": "StateMachineTestState", "id": "fall",
                                     "fields": {"disabledByDefault": false}}]}
  ]
})";

TEST(StateMachineTemplate, RunsAsAuthored) {
  platform::testing::EngineHarness harness;
  auto prototype = platform::reflect::LoadObjectTree(platform::reflect::Json::parse(kCharacter), "test character");
  auto character = platform::Instantiate(*prototype);
  // Passing true includes inactive objects, without which Idle and Walk would be left out. The
  // indexes below rely on the children's order in the text: Idle, Walk, Fall.
  auto states = character->GetComponentsInChildren<FakeState>(true);
  auto rules = character->GetComponents<CountingRule>();
  ASSERT_EQ(states.size(), 3u);
  ASSERT_EQ(rules.size(), 2u);
  auto* idle = states[0];
  auto* walk = states[1];
  auto* fall = states[2];
  EXPECT_FALSE(idle->gameObject()->activeSelf());
  EXPECT_FALSE(walk->gameObject()->activeSelf());
  EXPECT_TRUE(fall->gameObject()->activeSelf()) << "this one was authored to stay shown";

  auto* go = rules[0];
  auto* falling = rules[1];
  // Both rules must refuse during the first step, so that it shows initialisation alone and Idle
  // is still current afterwards.
  go->answer = false;
  falling->answer = false;
  harness.Step();
  EXPECT_TRUE(idle->gameObject()->activeSelf()) << "initialised when the machine started";
  go->answer = true;
  harness.Step();
  EXPECT_TRUE(walk->gameObject()->activeSelf()) << "the from-to transition took its OR rule";
  EXPECT_FALSE(idle->gameObject()->activeSelf());

  falling->answer = true;
  harness.Step();
  // The check is on Walk being hidden, because Fall has been active since the start and would
  // prove nothing.
  EXPECT_FALSE(walk->gameObject()->activeSelf()) << "the any-state transition left Walk";
}

}  // namespace
