/*
 * Builds animator controllers in memory from small factory functions and gives tests a fixture
 * that plays one. HandsController puts the pieces together afresh on each call, so a test may
 * alter what it gets before handing it to the animator. The fixture binds such a controller to an
 * Animator on a "Hands" object and registers handlers that count events by name. Tests then
 * advance the harness, whose frames last a sixtieth of a second, and read back the state, the
 * playhead and the counts.
 */
#pragma once
// Controllers built in code for the animator tests, and a fixture with a harness
// and an animated object that counts the events it receives.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"

namespace anim_test {

using namespace platform;
using namespace platform::anim;

// The time is a fraction of the clip's length, not seconds: 0.8 in the half-second Attack clip
// falls at 0.4 s, which is frame 24.
inline AnimationEvent Event(float time, std::string name, int intArgument = 0) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(name);
  e.intParameter = intArgument;
  return e;
}

inline AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
  AnimationClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

inline AnimatorState State(std::string name, std::string clip, std::vector<AnimatorStateTransition> transitions = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.transitions = std::move(transitions);
  return s;
}

// The exit time is also a fraction of the clip, so 1.0 leaves at its end. No condition is added,
// which lets time alone decide.
inline AnimatorStateTransition ByExitTime(std::string destination, float exitTime) {
  AnimatorStateTransition t;
  t.destinationState = std::move(destination);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

// Sets no exit time, so the transition can be taken as soon as its condition holds. If and IfNot,
// the modes used by these tests, leave the threshold at its default.
inline AnimatorStateTransition OnCondition(std::string destination, AnimatorConditionMode mode, std::string parameter,
                                           float threshold = 0.0f) {
  AnimatorStateTransition t;
  t.destinationState = std::move(destination);
  AnimatorCondition c;
  c.mode = mode;
  c.parameter = std::move(parameter);
  c.threshold = threshold;
  t.conditions.push_back(c);
  return t;
}

inline AnimatorControllerParameter Parameter(std::string name, AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

// Idle (looping, 1 s, an event "Step" at 0.25) -> Attack on "AttackTrigger" from any
// state; Attack (0.5 s, "OnAttackPointReached" at 0.8) -> Idle at its end; Run
// (looping 1 s, events at 0.25 and 0.5) entered while "Running" holds.
inline std::shared_ptr<AnimatorController> HandsController() {
  // Tests reach into the result by position (parameters[2], clips[0], states[1] and so on), so
  // reordering any of these lists changes what they edit.
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Parameter("AttackTrigger", AnimatorControllerParameterType::Trigger),
                   Parameter("Running", AnimatorControllerParameterType::Bool),
                   Parameter("RunningSpeed", AnimatorControllerParameterType::Float),
                   Parameter("AttackType", AnimatorControllerParameterType::Int)};
  // Being neither zero nor the type's natural default, -1 shows whether a declared default was
  // really applied or restored.
  c->parameters[2].defaultFloat = -1.0f;
  c->clips = {Clip("Idle", 1.0f, true, {Event(0.25f, "Step")}),
              Clip("Attack", 0.5f, false, {Event(0.8f, "OnAttackPointReached")}),
              Clip("Run", 1.0f, true, {Event(0.25f, "LeftFoot"), Event(0.5f, "RightFoot")})};
  AnimatorControllerLayer layer;
  layer.defaultState = "Idle";
  layer.states = {State("Idle", "Idle", {OnCondition("Run", AnimatorConditionMode::If, "Running")}),
                  State("Attack", "Attack", {ByExitTime("Idle", 1.0f)}),
                  State("Run", "Run", {OnCondition("Idle", AnimatorConditionMode::IfNot, "Running")})};
  // The trigger is used up by the transition it causes, which keeps this any-state rule from
  // restarting Attack on every frame.
  auto attack = OnCondition("Attack", AnimatorConditionMode::If, "AttackTrigger");
  layer.anyStateTransitions = {attack};
  c->layers = {layer};
  return c;
}

class AnimatedObject : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("Hands");
    animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(HandsController());
    // Each handler copies the name into its own string as the key for its count. A test that adds
    // a handler for the same event gets it in addition to this one.
    for (const char* name : {"Step", "OnAttackPointReached", "LeftFoot", "RightFoot"})
      animator->AddEventHandler(name, [this, n = std::string(name)](const AnimationEvent&) { ++received[n]; });
  }

  // Reads layer 0, the one layer HandsController makes.
  std::string CurrentState() { return animator->GetCurrentAnimatorStateInfo(0).name; }
  float CurrentTime() { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

  // Declared before the object so that it is constructed first and destroyed last, after the
  // fixture has let go of the object.
  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> object;
  // Borrowed: the component belongs to the object above and must not be deleted here.
  Animator* animator = nullptr;
  // Reading with an unknown key inserts zero, so an event that did not fire compares equal to 0
  // without special handling.
  std::map<std::string, int> received;
};

}  // namespace anim_test
