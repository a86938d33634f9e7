#pragma once
// AnimatorController: the authored state machine an Animator plays, an asset loaded
// through Resources ("Animators/Hands" is resources/Animators/Hands.json):
//
//   {"parameters": [{"name": "AttackTrigger", "type": "Trigger"},
//                   {"name": "RunningSpeed", "type": "Float", "defaultFloat": -1}],
//    "clips": [{"name": "Attack", "length": 0.5,
//               "events": [{"time": 0.4, "functionName": "OnAttackPointReached"}],
//               "curves": [{"path": "Arm", "property": "Rotation",
//                           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [30, 0, 0]}]}]}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "anyStateTransitions": [{"destinationState": "Attack",
//                                         "conditions": [{"mode": "If", "parameter": "AttackTrigger"}]}],
//                "states": [{"name": "Idle", "clip": "Idle"},
//                           {"name": "Attack", "clip": "Attack",
//                            "transitions": [{"destinationState": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]}
//
// Names are resolved when the controller is played, not when it is read, so the
// file can list states and clips in any order. Animators bound to a controller point
// into its lists: edit a controller before binding it, or Rebind the animators after.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/object.h"

namespace platform::anim {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter : reflect::Reflectable {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  int nameHash() const;
  void Reflect(reflect::Reflector& r) override {
    r.Field("name", name);
    r.Field("type", type);
    r.Field("defaultFloat", defaultFloat);
    r.Field("defaultInt", defaultInt);
    r.Field("defaultBool", defaultBool);
  }
};

// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition : reflect::Reflectable {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;

  void Reflect(reflect::Reflector& r) override {
    r.Field("mode", mode);
    r.Field("parameter", parameter);
    r.Field("threshold", threshold);
  }
};

struct AnimatorStateTransition : reflect::Reflectable {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;         // normalised time of the source state
  float duration = 0.0f;         // cross-fade
  bool hasFixedDuration = true;  // duration in seconds, else in source-state lengths
  float offset = 0.0f;           // normalised start time of the destination
  // Any-state transitions only. With a condition that stays true (a bool) such a
  // transition restarts its state every frame; a trigger is used up, so it does not.
  bool canTransitionToSelf = true;

  void Reflect(reflect::Reflector& r) override {
    r.Field("destinationState", destinationState);
    r.Field("conditions", conditions);
    r.Field("hasExitTime", hasExitTime);
    r.Field("exitTime", exitTime);
    r.Field("duration", duration);
    r.Field("hasFixedDuration", hasFixedDuration);
    r.Field("offset", offset);
    r.Field("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimatorState : reflect::Reflectable {
  std::string name;
  std::string tag;
  std::string clip;  // a clip name; none: an empty state of one second
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying `speed`, when named
  std::optional<bool> loop;    // overrides the clip's loop flag when given
  std::vector<AnimatorStateTransition> transitions;

  void Reflect(reflect::Reflector& r) override {
    r.Field("name", name);
    r.Field("tag", tag);
    r.Field("clip", clip);
    r.Field("speed", speed);
    r.Field("speedParameter", speedParameter);
    r.Field("loop", loop);
    r.Field("transitions", transitions);
  }
};

struct AnimatorControllerLayer : reflect::Reflectable {
  std::string name = "Base Layer";
  std::string defaultState;  // none: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;  // checked before the state's own

  const AnimatorState* FindState(std::string_view stateName) const;
  const AnimatorState* FindState(int hash) const;  // short name or "Layer.State"
  const AnimatorState* DefaultState() const;

  void Reflect(reflect::Reflector& r) override {
    r.Field("name", name);
    r.Field("defaultState", defaultState);
    r.Field("states", states);
    r.Field("anyStateTransitions", anyStateTransitions);
  }
};

class AnimatorController : public Object {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorControllerLayer> layers;

  const AnimationClip* FindClip(std::string_view clipName) const;
  const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;

  // Names that lead nowhere (a default state, a state's clip or speed parameter, a
  // transition's destination or condition parameter), one text each. They play as
  // nothing rather than fail, so an animator reports them when it binds.
  std::vector<std::string> Problems() const;
  // True the first time only: each controller's problems are reported once a run.
  bool TakeProblemReport() const;

  void Reflect(reflect::Reflector& r) override;

 private:
  mutable bool problemsReported_ = false;
};

}  // namespace platform::anim
