/*
 * Looks up states, clips and parameters by name in a controller's lists and reports the names that
 * lead nowhere. The lookups give pointers into the vectors, valid until a list is changed, or null
 * when nothing matches; among duplicates the first entry wins. Problems goes through the same
 * lookups, so it judges a name by the rules that resolve it elsewhere.
 */
#include "platform/anim/animator_controller.h"

#include "platform/anim/animator_hash.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/type_registry.h"

namespace platform::anim {

// These texts are the spellings used in a controller file, as in "type": "Trigger"; changing one
// changes which files can be read.
VANTRELS_ENUM_NAMES(AnimatorControllerParameterType, {{AnimatorControllerParameterType::Float, "Float"},
                                                      {AnimatorControllerParameterType::Int, "Int"},
                                                      {AnimatorControllerParameterType::Bool, "Bool"},
                                                      {AnimatorControllerParameterType::Trigger, "Trigger"}});

VANTRELS_ENUM_NAMES(AnimatorConditionMode, {{AnimatorConditionMode::If, "If"},
                                            {AnimatorConditionMode::IfNot, "IfNot"},
                                            {AnimatorConditionMode::Greater, "Greater"},
                                            {AnimatorConditionMode::Less, "Less"},
                                            {AnimatorConditionMode::Equals, "Equals"},
                                            {AnimatorConditionMode::NotEqual, "NotEqual"}});

int AnimatorControllerParameter::nameHash() const { return StringToHash(name); }

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (auto& state : states)
    if (state.name == stateName) return &state;
  return nullptr;
}

// The prefix is this layer's own name, so the hash of "Base Layer.Idle" matches only in a layer
// called "Base Layer", while that of "Idle" matches in any layer with such a state. Names are
// hashed anew on each call.
const AnimatorState* AnimatorControllerLayer::FindState(int hash) const {
  for (auto& state : states)
    if (StringToHash(state.name) == hash || StringToHash(name + "." + state.name) == hash) return &state;
  return nullptr;
}

// A default that is named but missing gives null and does not fall back to the first state; only
// an empty name does that.
const AnimatorState* AnimatorControllerLayer::DefaultState() const {
  if (!defaultState.empty()) return FindState(defaultState);
  return states.empty() ? nullptr : &states.front();
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
  for (auto& clip : clips)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
  for (auto& parameter : parameters)
    if (parameter.name == parameterName) return &parameter;
  return nullptr;
}

// Checks that names exist, not that they fit: a Greater condition on a trigger parameter goes
// unreported.
std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> out;
  auto where = [this](const AnimatorControllerLayer& layer) { return "'" + name() + "' layer '" + layer.name + "': "; };
  auto checkTransitions = [&](const AnimatorControllerLayer& layer, const std::vector<AnimatorStateTransition>& list,
                              const std::string& from) {
    for (auto& t : list) {
      // Destinations are looked up in the transition's own layer, so naming a state of another
      // layer is reported as unknown.
      if (!layer.FindState(t.destinationState))
        out.push_back(where(layer) + "the transition from " + from + " goes to the unknown state '" +
                      t.destinationState + "'");
      for (auto& condition : t.conditions)
        if (!FindParameter(condition.parameter))
          out.push_back(where(layer) + "a transition from " + from + " tests the unknown parameter '" +
                        condition.parameter + "'");
    }
  };
  for (auto& layer : layers) {
    // An empty default, clip or speed parameter is a valid choice and is passed over here and
    // below; an empty destination is not.
    if (!layer.defaultState.empty() && !layer.FindState(layer.defaultState))
      out.push_back(where(layer) + "the default state '" + layer.defaultState + "' does not exist");
    checkTransitions(layer, layer.anyStateTransitions, "any state");
    for (auto& state : layer.states) {
      if (!state.clip.empty() && !FindClip(state.clip))
        out.push_back(where(layer) + "the state '" + state.name + "' plays the unknown clip '" + state.clip + "'");
      if (!state.speedParameter.empty() && !FindParameter(state.speedParameter))
        out.push_back(where(layer) + "the state '" + state.name + "' is sped by the unknown parameter '" +
                      state.speedParameter + "'");
      checkTransitions(layer, state.transitions, "'" + state.name + "'");
    }
  }
  return out;
}

// The flag belongs to the controller and is shared by its animators. It is set even when there
// turn out to be no problems, so names broken by a later edit are not reported.
bool AnimatorController::TakeProblemReport() const {
  if (problemsReported_) return false;
  problemsReported_ = true;
  return true;
}

void AnimatorController::Reflect(reflect::Reflector& r) {
  Object::Reflect(r);
  r.Field("parameters", parameters);
  r.Field("clips", clips);
  r.Field("layers", layers);
}

VANTRELS_REGISTER(AnimatorController, platform::Object);

}  // namespace platform::anim
