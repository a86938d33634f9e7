#pragma once
// The playhead of one layer of an Animator: the current state, an optional
// cross-fade into the next one, exit-time and condition checks, and the events the
// playheads crossed. It knows nothing of components; the Animator feeds it time and
// parameters and delivers the events it reports.
#include <functional>
#include <optional>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_parameters.h"

namespace platform::anim {

struct PlayingState {
  const AnimatorState* state = nullptr;
  const AnimationClip* clip = nullptr;
  double normalizedTime = 0.0;
  bool fresh = true;  // started and not yet advanced: its start time still to be crossed

  float length() const;  // clip seconds; an empty state lasts one second
  bool loop() const;
};

struct CrossedEvent {
  AnimationEvent event;
  std::string clipName;
};

class LayerPlayback {
 public:
  LayerPlayback(const AnimatorController& controller, const AnimatorControllerLayer& layer);

  const AnimatorControllerLayer& layer() const { return *layer_; }
  const PlayingState& current() const { return current_; }
  const std::optional<PlayingState>& next() const { return next_; }
  // 0 to 1 through a cross-fade; 0 when there is none.
  float transitionProgress() const;

  // Jumps to the state, ending any fade. A negative-infinite time keeps a state that
  // is already current (or the target of the fade) where it is and starts any other
  // at 0, as a plain Play does.
  void Play(const AnimatorState& state, float normalizedTime);
  // Fades over `seconds` into the state started at `normalizedOffset`.
  void CrossFade(const AnimatorState& state, float seconds, float normalizedOffset);

  // Advances by `deltaTime` seconds scaled by `animatorSpeed` and the states' own
  // speeds. Returns the events crossed, in order.
  std::vector<CrossedEvent> Advance(float deltaTime, float animatorSpeed, AnimatorParameters& parameters);
  // Then, once the pose of the step is written: ends a fade that is over, or takes
  // at most one transition whose exit time opened in the step and whose conditions hold.
  void TakeTransition(AnimatorParameters& parameters);

  float StateSpeed(const PlayingState& playing, const AnimatorParameters& parameters) const;

 private:
  PlayingState Start(const AnimatorState& state, double normalizedTime) const;
  void Step(PlayingState& playing, float seconds, const AnimatorParameters& parameters, std::vector<CrossedEvent>& out,
            double& from) const;
  void Begin(const AnimatorStateTransition& transition, const AnimatorState& destination);
  bool TryTransitions(const std::vector<AnimatorStateTransition>& transitions, bool fromAnyState, double from,
                      bool includeFrom, AnimatorParameters& parameters);

  const AnimatorController* controller_;
  const AnimatorControllerLayer* layer_;
  PlayingState current_;
  std::optional<PlayingState> next_;
  float transitionElapsed_ = 0.0f;
  float transitionDuration_ = 0.0f;
  double stepFrom_ = 0.0;  // where the last Advance started
  bool stepIncludedStart_ = false;
};

}  // namespace platform::anim
