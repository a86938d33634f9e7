#pragma once
// Animator: plays an AnimatorController on its object. Once per frame, in the
// Animation phase, each layer's playhead advances by the frame's delta time (scaled
// game time, or unscaled with AnimatorUpdateMode::UnscaledTime) times `speed` and the
// state's speed; transitions are checked (a trigger that lets one fire is used up);
// the events the playheads crossed call their named handlers; transform curves pose
// the object and its descendants.
//
// An event reaches every handler of that name added with AddEventHandler and every
// AnimationEventReceiver component on this object. With none, it is logged as the
// engine does: "AnimationEvent 'X' on animation 'Clip' has no receiver! Are you
// missing a component?".
//
// Play and CrossFade act at once on the state the layer reports; the playhead moves
// from there in the next Animation phase, so an event at the start time fires then.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_parameters.h"
#include "platform/anim/animator_state_info.h"
#include "platform/anim/layer_playback.h"
#include "platform/core/component.h"

namespace platform::anim {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name) { return anim::StringToHash(name); }

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
  // A controller is assigned and its layers are set up.
  bool isInitialized() const { return initialized_; }

  // Layer -1 is the first layer that has the state. An unknown state is logged and
  // changes nothing. kKeepTime leaves a state that is already current playing on.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  // The fade lasts `normalizedTransitionDuration` lengths of the state it leaves.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float normalizedTimeOffset = 0.0f);

  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name);
  float GetFloat(int id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name);
  bool GetBool(int id);
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name);
  int GetInteger(int id);

  int layerCount();
  int GetLayerIndex(std::string_view layerName);
  int parameterCount();
  bool HasState(int layer, int stateHash);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  // The state a cross-fade leads to; an empty info when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
  bool IsInTransition(int layer);

  // Back to the controller's defaults: parameters, default states at time 0.
  void Rebind();
  // Advances by `deltaTime` now, as the frame loop does once per frame.
  using Component::Update;
  void Update(float deltaTime);

  // Returns a token for RemoveEventHandler. With an owner, the handler goes when
  // the owner is destroyed.
  int AddEventHandler(std::string functionName, EventHandler handler, const Component* owner = nullptr);
  void RemoveEventHandler(int token);

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Handler {
    int token;
    std::string functionName;
    EventHandler handler;
    std::weak_ptr<Object> owner;
    bool owned;
  };

  bool EnsureInitialized();
  // The layer to act on: `layer`, or with -1 the first that has the state; -1 when none.
  int ResolveLayer(int layer, const std::function<const AnimatorState*(const AnimatorControllerLayer&)>& find,
                   const AnimatorState** state);
  bool ValidLayer(int layer);
  AnimatorStateInfo InfoOf(const LayerPlayback& playback, const PlayingState& playing) const;
  void Deliver(const CrossedEvent& crossed);
  void FadeTo(std::string_view stateName, int layer, float seconds, float offset, bool normalizedDuration);

  std::shared_ptr<AnimatorController> controller_;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;

  bool initialized_ = false;
  bool rebindOnEnable_ = false;
  AnimatorParameters parameters_;
  std::vector<LayerPlayback> layers_;
  std::vector<Handler> handlers_;
  int nextToken_ = 1;
};

}  // namespace platform::anim
