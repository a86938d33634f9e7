/*
 * Runs the layers of an AnimatorController for one component. Calls from game code bind the
 * controller on first use, then change parameters or start states; Update advances the layers,
 * poses the transform, takes transitions and last hands the crossed events to handlers and
 * receivers. Rebind rebuilds layers_ and parameters_ together, and the layers point into the
 * controller, so controller_ has to stay alive as long as they do. Enabling and disabling list the
 * animator in AnimatorSystem and decide whether its state starts over.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/animation_event_receiver.h"
#include "platform/anim/animator_system.h"
#include "platform/anim/pose.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/type_registry.h"

namespace platform::anim {
namespace {

void LogNoController() { Debug::LogWarning("Animator is not playing an AnimatorController"); }

}  // namespace

VANTRELS_ENUM_NAMES(AnimatorUpdateMode,
                    {{AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}});

Animator::Animator() = default;
// AnimatorSystem is handed the bare pointer, so it is withdrawn here too in case OnDisable and
// OnDestroy never ran. Remove therefore has to accept an animator that is not listed.
Animator::~Animator() { AnimatorSystem::Remove(this); }

// Restarts even when the same controller is assigned again, because Rebind drops playheads and
// parameter values. Null leaves the animator without layers and uninitialised.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

void Animator::Rebind() {
  layers_.clear();
  parameters_.Clear();
  initialized_ = false;
  if (!controller_) return;
  // The first animator to bind a controller takes its report; later ones skip the walk over all
  // its names.
  if (controller_->TakeProblemReport())
    for (auto& problem : controller_->Problems()) Debug::LogError("AnimatorController " + problem);
  parameters_.Reset(controller_->parameters);
  layers_.reserve(controller_->layers.size());
  // Taken by reference because the playback keeps pointing into the controller's list; a copy
  // would be gone after the loop step.
  for (auto& layer : controller_->layers) layers_.emplace_back(*controller_, layer);
  initialized_ = true;
}

// Binds late: a controller that arrives through Reflect has had no Rebind, so the first call that
// needs it does the work. True does not promise a layer, since a controller may have none.
bool Animator::EnsureInitialized() {
  if (!initialized_ && controller_) Rebind();
  return initialized_;
}

// With two layers, 0 and 1 pass while 2 and -1 are logged. Callers that let -1 mean a search have
// to branch before coming here.
bool Animator::ValidLayer(int layer) {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  Debug::LogError("Invalid Layer Index '" + std::to_string(layer) + "'");
  return false;
}

// Any negative layer searches, not just -1. An explicit layer is returned even when it lacks the
// state, so callers must test *state and not the index alone. They start *state at null because
// with no layers the search never writes it.
int Animator::ResolveLayer(int layer, const std::function<const AnimatorState*(const AnimatorControllerLayer&)>& find,
                           const AnimatorState** state) {
  if (layer >= 0) {
    // -2 says the bad index has been logged already, so the caller leaves without adding a
    // state-not-found error.
    if (!ValidLayer(layer)) return -2;
    *state = find(layers_[static_cast<size_t>(layer)].layer());
    return layer;
  }
  for (size_t i = 0; i < layers_.size(); ++i)
    if ((*state = find(layers_[i].layer()))) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!EnsureInitialized()) return LogNoController();
  const AnimatorState* state = nullptr;
  int index = ResolveLayer(
      layer, [&](const AnimatorControllerLayer& l) { return l.FindState(stateName); }, &state);
  if (index == -2) return;
  if (!state) {
    Debug::LogError("Animator.GotoState: State could not be found: '" + std::string(stateName) + "'");
    return;
  }
  // The index is valid here: -1 comes only with a null state, which has returned above.
  layers_[static_cast<size_t>(index)].Play(*state, normalizedTime);
}

// The hash may be that of the short name or of "Layer.State", as FindState accepts both.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!EnsureInitialized()) return LogNoController();
  const AnimatorState* state = nullptr;
  int index = ResolveLayer(
      layer, [&](const AnimatorControllerLayer& l) { return l.FindState(stateNameHash); }, &state);
  if (index == -2) return;
  if (!state) {
    Debug::LogError("Animator.GotoState: State could not be found: 'Hash " + std::to_string(stateNameHash) + "'");
    return;
  }
  layers_[static_cast<size_t>(index)].Play(*state, normalizedTime);
}

// The duration comes in either unit, and normalizedDuration tells which; CrossFade on the layer is
// given seconds.
void Animator::FadeTo(std::string_view stateName, int layer, float duration, float offset, bool normalizedDuration) {
  if (!EnsureInitialized()) return LogNoController();
  const AnimatorState* state = nullptr;
  int index = ResolveLayer(
      layer, [&](const AnimatorControllerLayer& l) { return l.FindState(stateName); }, &state);
  if (index == -2) return;
  if (!state) {
    Debug::LogError("Animator.GotoState: State could not be found: '" + std::string(stateName) + "'");
    return;
  }
  auto& playback = layers_[static_cast<size_t>(index)];
  // The length is that of the state being left, so it is read before the fade starts: 0.25 on a
  // state of 2 seconds gives 0.5 seconds.
  const float seconds = normalizedDuration ? duration * playback.current().length() : duration;
  playback.CrossFade(*state, seconds, offset);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  FadeTo(stateName, layer, normalizedTransitionDuration, normalizedTimeOffset, true);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
  FadeTo(stateName, layer, fixedTransitionDuration, normalizedTimeOffset, false);
}

// Parameters. By name, the warning names the parameter; by id, its hash.
#define VANTRELS_ANIMATOR_GUARD(fallback) \
  if (!EnsureInitialized()) {             \
    LogNoController();                    \
    return fallback;                      \
  }

// Without a controller the setters from here on drop the value; it is not kept for a controller
// assigned later. With one, the value lasts until the next Rebind restores the declared defaults.
void Animator::SetTrigger(std::string_view name) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetTrigger(StringToHash(name), name);
}
void Animator::SetTrigger(int id) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetTrigger(id);
}
void Animator::ResetTrigger(std::string_view name) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.ResetTrigger(StringToHash(name), name);
}
void Animator::ResetTrigger(int id) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.ResetTrigger(id);
}
void Animator::SetFloat(std::string_view name, float value) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetFloat(StringToHash(name), value, name);
}
void Animator::SetFloat(int id, float value) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetFloat(id, value);
}
// Zero is ambiguous: it is a stored value, but also the answer for no controller, an undeclared
// name or a parameter of another type.
float Animator::GetFloat(std::string_view name) {
  VANTRELS_ANIMATOR_GUARD(0.0f);
  return parameters_.GetFloat(StringToHash(name), name);
}
float Animator::GetFloat(int id) {
  VANTRELS_ANIMATOR_GUARD(0.0f);
  return parameters_.GetFloat(id);
}
void Animator::SetBool(std::string_view name, bool value) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetBool(StringToHash(name), value, name);
}
void Animator::SetBool(int id, bool value) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetBool(id, value);
}
bool Animator::GetBool(std::string_view name) {
  VANTRELS_ANIMATOR_GUARD(false);
  return parameters_.GetBool(StringToHash(name), name);
}
bool Animator::GetBool(int id) {
  VANTRELS_ANIMATOR_GUARD(false);
  return parameters_.GetBool(id);
}
void Animator::SetInteger(std::string_view name, int value) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetInteger(StringToHash(name), value, name);
}
void Animator::SetInteger(int id, int value) {
  VANTRELS_ANIMATOR_GUARD();
  parameters_.SetInteger(id, value);
}
int Animator::GetInteger(std::string_view name) {
  VANTRELS_ANIMATOR_GUARD(0);
  return parameters_.GetInteger(StringToHash(name), name);
}
int Animator::GetInteger(int id) {
  VANTRELS_ANIMATOR_GUARD(0);
  return parameters_.GetInteger(id);
}

#undef VANTRELS_ANIMATOR_GUARD

// Even this query can bind the controller. With none assigned it answers 0 without the warning the
// parameter calls log.
int Animator::layerCount() { return EnsureInitialized() ? static_cast<int>(layers_.size()) : 0; }

// The first of several layers with the same name wins. Check for -1 before passing the result to
// Play, which would take it as a search through every layer.
int Animator::GetLayerIndex(std::string_view layerName) {
  if (!EnsureInitialized()) return -1;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].layer().name == layerName) return static_cast<int>(i);
  return -1;
}

int Animator::parameterCount() { return EnsureInitialized() ? static_cast<int>(parameters_.count()) : 0; }

// Checks the range itself instead of through ValidLayer, so a bad index answers false without an
// error in the log.
bool Animator::HasState(int layer, int stateHash) {
  if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
  return layers_[static_cast<size_t>(layer)].layer().FindState(stateHash) != nullptr;
}

AnimatorStateInfo Animator::InfoOf(const LayerPlayback& playback, const PlayingState& playing) const {
  AnimatorStateInfo info;
  info.layerName = playback.layer().name;
  // A layer that plays no state still reports its layer name; the other fields keep their
  // defaults.
  if (!playing.state) return info;
  info.name = playing.state->name;
  info.shortNameHash = StringToHash(info.name);
  // State "Idle" on "Base Layer" hashes "Base Layer.Idle", the same form HasState and Play accept.
  info.fullPathHash = StringToHash(info.layerName + "." + info.name);
  info.tagHash = StringToHash(playing.state->tag);
  info.normalizedTime = static_cast<float>(playing.normalizedTime);
  info.length = playing.length();
  info.speed = playing.state->speed;
  // Reported apart from speed, not multiplied into it. A named parameter that is not a declared
  // float counts as 1 as well.
  info.speedMultiplier = playing.state->speedParameter.empty()
                             ? 1.0f
                             : parameters_.Multiplier(StringToHash(playing.state->speedParameter));
  info.loop = playing.loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  if (!EnsureInitialized() || !ValidLayer(layer)) return {};
  auto& playback = layers_[static_cast<size_t>(layer)];
  return InfoOf(playback, playback.current());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  if (!EnsureInitialized() || !ValidLayer(layer)) return {};
  auto& playback = layers_[static_cast<size_t>(layer)];
  // Outside a cross-fade there is nothing to dereference, and the returned info lacks even the
  // layer name.
  if (!playback.next()) return {};
  return InfoOf(playback, *playback.next());
}

bool Animator::IsInTransition(int layer) {
  if (!EnsureInitialized() || !ValidLayer(layer)) return false;
  return layers_[static_cast<size_t>(layer)].next().has_value();
}

void Animator::Update(float deltaTime) {
  if (!EnsureInitialized()) return;
  // Handlers may destroy or disable this animator or swap its controller: hold both
  // for the pass, and deliver no more events once it has stopped being what played them.
  auto self = shared_from_this();
  auto controller = controller_;
  // An animator advanced by hand while disabled still delivers its events; being inactive stops
  // delivery only if it was active when the pass began.
  const bool wasActive = isActiveAndEnabled();
  std::vector<CrossedEvent> events;
  // Events of all layers are gathered before the first is delivered. A handler may call Rebind,
  // which clears layers_ and would break a loop still running over it.
  for (auto& layer : layers_) {
    auto crossed = layer.Advance(deltaTime, speed_, parameters_);
    events.insert(events.end(), std::make_move_iterator(crossed.begin()), std::make_move_iterator(crossed.end()));
  }
  // Posed before transitions are taken, so a state entered below first shows in the next Update.
  // Without a transform only the pose is skipped.
  if (transform()) anim::ApplyPose(*transform(), layers_);
  // Runs before delivery: a handler that asks for the current or next state sees the result of
  // this step, and a trigger it sets waits for the next Update.
  for (auto& layer : layers_) layer.TakeTransition(parameters_);
  for (auto& e : events) {
    // Tested again before each event, since the previous handler may have changed any of these.
    // Rebinding the same controller does not stop the remaining events.
    if (destroyed() || controller_ != controller || (wasActive && !isActiveAndEnabled())) return;
    Deliver(e);
  }
}

// Tokens count up from 1 and are not handed out again after a removal. Adding the same function
// twice gives two entries, and both are called.
int Animator::AddEventHandler(std::string functionName, EventHandler handler, const Component* owner) {
  Handler h{nextToken_++, std::move(functionName), std::move(handler), {}, owner != nullptr};
  // The owner must already be held by a shared_ptr, or shared_from_this throws. Only a weak
  // reference is stored, so the handler does not keep its owner alive.
  if (owner) h.owner = const_cast<Component*>(owner)->shared_from_this();
  handlers_.push_back(std::move(h));
  return handlers_.back().token;
}

// An unknown token removes nothing. A removal made from inside a handler counts from the next
// event on, as Deliver is running over a copy.
void Animator::RemoveEventHandler(int token) {
  std::erase_if(handlers_, [token](const Handler& h) { return h.token == token; });
}

void Animator::Deliver(const CrossedEvent& crossed) {
  const AnimationEvent& event = crossed.event;
  std::erase_if(handlers_, [](const Handler& h) {
    // An entry added without an owner also has an empty weak_ptr; this flag keeps it from being
    // taken for one whose owner has gone.
    if (!h.owned) return false;
    auto owner = h.owner.lock();
    // A destroyed owner can still be held by someone's shared_ptr, so a successful lock alone is
    // not enough.
    return !owner || owner->destroyed();
  });
  bool received = false;
  // A handler may add or remove handlers: run over a snapshot.
  auto snapshot = handlers_;
  for (auto& h : snapshot) {
    if (h.functionName != event.functionName) continue;
    // Set before the call, so a handler that throws still counts as a receiver. The catch lets the
    // remaining handlers run.
    received = true;
    try {
      h.handler(event);
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
  }
  if (gameObject()) {
    for (auto* receiver : gameObject()->GetComponents<AnimationEventReceiver>()) {
      try {
        // The call stands left of ||, so every receiver is offered the event; the other way round,
        // short-circuiting would skip them after the first success.
        received = receiver->OnAnimationEvent(event) || received;
      } catch (const std::exception& error) {
        // A throw shows that something ran, so the missing-receiver error must not follow it.
        received = true;
        Debug::LogException(error);
      }
    }
  }
  if (!received)
    Debug::LogError("AnimationEvent '" + event.functionName + "' on animation '" + crossed.clipName +
                    "' has no receiver! Are you missing a component?");
}

void Animator::OnEnable() {
  AnimatorSystem::Add(this);
  // The flag starts false, so a Play made before the first enable survives it; EnsureInitialized
  // leaves a bound animator where it is.
  if (rebindOnEnable_) {
    rebindOnEnable_ = false;
    Rebind();
  } else {
    EnsureInitialized();
  }
}

void Animator::OnDisable() {
  AnimatorSystem::Remove(this);
  // The reset is put off until OnEnable, so the state can still be queried while disabled, but
  // parameters set in that time are lost to the Rebind.
  if (!keepStateOnDisable_) rebindOnEnable_ = true;
}

void Animator::OnDestroy() { AnimatorSystem::Remove(this); }

// Covers settings only. Playheads, parameter values and event handlers are left out and have to be
// set up again at run time.
void Animator::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("runtimeAnimatorController", controller_);
  r.Field("speed", speed_);
  r.Field("updateMode", updateMode_);
  r.Field("keepAnimatorStateOnDisable", keepStateOnDisable_);
}

VANTRELS_REGISTER(Animator, platform::Component);

}  // namespace platform::anim
