/*
 * Keeps the current value of each parameter a controller declares and decides whether a
 * transition's conditions hold. Reset copies the declarations; setters and getters then find an
 * entry by name hash and type. Holds only reads, so whoever takes a transition has to call Consume
 * afterwards to use up its triggers.
 */
#include "platform/anim/animator_parameters.h"

#include "platform/anim/animator_hash.h"
#include "platform/core/log.h"

namespace platform::anim {
namespace {

using Type = AnimatorControllerParameterType;

}  // namespace

// Replaces the whole list, so values set earlier are lost.
void AnimatorParameters::Reset(const std::vector<AnimatorControllerParameter>& declared) {
  values_.clear();
  for (auto& p : declared) {
    Value v{p.name, StringToHash(p.name), p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset even if its declaration has defaultBool true; otherwise a transition
    // could fire right after binding.
    v.b = p.type == Type::Trigger ? false : p.defaultBool;
    values_.push_back(std::move(v));
  }
}

// The first entry with the hash decides: if its type differs the search ends there, and a later
// entry of the same name is not considered.
const AnimatorParameters::Value* AnimatorParameters::Find(int id, Type type, std::string_view name, bool quiet) const {
  for (auto& v : values_) {
    if (v.hash != id) continue;
    if (v.type == type) return &v;
    if (!quiet) Debug::LogWarning("Parameter type '" + v.name + "' does not match.");
    return nullptr;
  }
  if (!quiet) {
    const std::string shown = name.empty() ? "Hash " + std::to_string(id) : std::string(name);
    Debug::LogWarning("Parameter '" + shown + "' does not exist.");
  }
  return nullptr;
}

// The cast is allowed because this overload runs on a non-const object; it keeps the search in one
// place.
AnimatorParameters::Value* AnimatorParameters::Find(int id, Type type, std::string_view name, bool quiet) {
  return const_cast<Value*>(static_cast<const AnimatorParameters*>(this)->Find(id, type, name, quiet));
}

void AnimatorParameters::SetFloat(int id, float value, std::string_view name) {
  if (auto* v = Find(id, Type::Float, name)) v->f = value;
}
float AnimatorParameters::GetFloat(int id, std::string_view name) const {
  auto* v = Find(id, Type::Float, name);
  return v ? v->f : 0.0f;
}
void AnimatorParameters::SetInteger(int id, int value, std::string_view name) {
  if (auto* v = Find(id, Type::Int, name)) v->i = value;
}
int AnimatorParameters::GetInteger(int id, std::string_view name) const {
  auto* v = Find(id, Type::Int, name);
  return v ? v->i : 0;
}
void AnimatorParameters::SetBool(int id, bool value, std::string_view name) {
  if (auto* v = Find(id, Type::Bool, name)) v->b = value;
}
// Triggers are looked for first because Find would stop at one and treat it as a type mismatch.
bool AnimatorParameters::GetBool(int id, std::string_view name) const {
  // A trigger reads as a bool too: set until a transition uses it.
  for (auto& v : values_)
    if (v.hash == id && v.type == Type::Trigger) return v.b;
  auto* v = Find(id, Type::Bool, name);
  return v && v->b;
}
void AnimatorParameters::SetTrigger(int id, std::string_view name) {
  if (auto* v = Find(id, Type::Trigger, name)) v->b = true;
}
void AnimatorParameters::ResetTrigger(int id, std::string_view name) {
  if (auto* v = Find(id, Type::Trigger, name)) v->b = false;
}
bool AnimatorParameters::IsTriggerSet(int id) const {
  auto* v = Find(id, Type::Trigger, {}, true);
  return v && v->b;
}

// Falls back to 1, which leaves a state's speed unchanged, where GetFloat's 0 would make it stand
// still.
float AnimatorParameters::Multiplier(int id) const {
  auto* v = Find(id, Type::Float, {}, true);
  return v ? v->f : 1.0f;
}

bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
  const int id = StringToHash(c.parameter);
  for (auto& v : values_) {
    if (v.hash != id) continue;
    const bool truth = v.b;
    // A double holds every int exactly; as a float, 16777217 would round to 16777216 and compare
    // wrongly.
    const double number = v.type == Type::Int ? static_cast<double>(v.i) : static_cast<double>(v.f);
    switch (c.mode) {
      case AnimatorConditionMode::If: return truth;
      case AnimatorConditionMode::IfNot: return !truth;
      case AnimatorConditionMode::Greater: return number > c.threshold;
      case AnimatorConditionMode::Less: return number < c.threshold;
      // Equality is meant for integers; the threshold is authored as a float.
      case AnimatorConditionMode::Equals: return number == static_cast<double>(static_cast<int>(c.threshold));
      // The cast cuts the threshold towards zero: with 2.9 the test is against 2, so a value of 2
      // meets Equals and fails NotEqual.
      case AnimatorConditionMode::NotEqual: return number != static_cast<double>(static_cast<int>(c.threshold));
    }
  }
  // A condition on an undeclared parameter never holds, so the transition is inert
  // rather than always taken.
  return false;
}

// An empty list holds, so a transition without conditions is not blocked here.
bool AnimatorParameters::Holds(const std::vector<AnimatorCondition>& conditions) const {
  for (auto& c : conditions)
    if (!Holds(c)) return false;
  return true;
}

// Call it only once the transition is really taken, or a trigger would be lost to one that is
// still waiting. Bools and numbers keep their values.
void AnimatorParameters::Consume(const std::vector<AnimatorCondition>& conditions) {
  for (auto& c : conditions) {
    const int id = StringToHash(c.parameter);
    for (auto& v : values_)
      if (v.hash == id && v.type == Type::Trigger) v.b = false;
  }
}

}  // namespace platform::anim
