#pragma once
// The live parameter values of one Animator, addressed by name hash. A parameter
// that the controller does not declare, or one of another type, is reported as a
// warning and left alone: a template with a renamed parameter keeps running and
// the log says which name is missing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace platform::anim {

class AnimatorParameters {
 public:
  void Reset(const std::vector<AnimatorControllerParameter>& declared);
  void Clear() { values_.clear(); }

  // `name`, when the caller has it, is what a warning names instead of the hash.
  void SetFloat(int id, float value, std::string_view name = {});
  float GetFloat(int id, std::string_view name = {}) const;
  void SetInteger(int id, int value, std::string_view name = {});
  int GetInteger(int id, std::string_view name = {}) const;
  void SetBool(int id, bool value, std::string_view name = {});
  bool GetBool(int id, std::string_view name = {}) const;
  void SetTrigger(int id, std::string_view name = {});
  void ResetTrigger(int id, std::string_view name = {});
  bool IsTriggerSet(int id) const;

  // True when every condition holds; the triggers they test are only read.
  bool Holds(const std::vector<AnimatorCondition>& conditions) const;
  // Clears the triggers the conditions test: a transition that fires uses them up.
  void Consume(const std::vector<AnimatorCondition>& conditions);

  // A float parameter read as a speed multiplier (1 when it does not exist).
  float Multiplier(int id) const;
  size_t count() const { return values_.size(); }

 private:
  struct Value {
    std::string name;
    int hash;
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  // Null (and a warning unless quiet) when absent or of another type.
  Value* Find(int id, AnimatorControllerParameterType type, std::string_view name, bool quiet = false);
  const Value* Find(int id, AnimatorControllerParameterType type, std::string_view name, bool quiet = false) const;
  bool Holds(const AnimatorCondition& condition) const;

  std::vector<Value> values_;
};

}  // namespace platform::anim
