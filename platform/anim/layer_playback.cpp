/*
 * Advance moves the playhead of the current state, and of a fade's target if there is one, and
 * collects the events they cross; TakeTransition then ends a finished fade or looks for a
 * transition to start. It reads the step's start and end that Advance left in stepFrom_ and
 * current_, so it belongs after Advance. The controller and layer are held by pointer and must
 * outlive this object.
 */
#include "platform/anim/layer_playback.h"

#include <cmath>

#include "platform/anim/animator_hash.h"
#include "platform/anim/timeline.h"

namespace platform::anim {
namespace {

// A zero-length clip would divide by zero; the shortest clip is one millisecond.
constexpr float kMinLength = 1e-3f;

}  // namespace

float PlayingState::length() const { return clip ? std::max(clip->length, kMinLength) : 1.0f; }

bool PlayingState::loop() const {
  if (state && state->loop) return *state->loop;
  return clip && clip->loop;
}

LayerPlayback::LayerPlayback(const AnimatorController& controller, const AnimatorControllerLayer& layer)
    : controller_(&controller), layer_(&layer) {
  if (const AnimatorState* initial = layer.DefaultState()) current_ = Start(*initial, 0.0);
}

float LayerPlayback::transitionProgress() const {
  if (!next_ || transitionDuration_ <= 0.0f) return 0.0f;
  return std::min(1.0f, transitionElapsed_ / transitionDuration_);
}

PlayingState LayerPlayback::Start(const AnimatorState& state, double normalizedTime) const {
  PlayingState playing;
  playing.state = &state;
  playing.clip = state.clip.empty() ? nullptr : controller_->FindClip(state.clip);
  playing.normalizedTime = normalizedTime;
  playing.fresh = true;
  return playing;
}

void LayerPlayback::Play(const AnimatorState& state, float normalizedTime) {
  const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  // Without this copy the reset below would drop the target's playhead and the state would start
  // again at 0.
  if (keep && next_ && next_->state == &state) current_ = *next_;  // the fade's target: finish the fade
  next_.reset();
  if (keep && current_.state == &state) return;
  current_ = Start(state, keep ? 0.0 : normalizedTime);
}

void LayerPlayback::CrossFade(const AnimatorState& state, float seconds, float normalizedOffset) {
  if (std::isinf(normalizedOffset)) normalizedOffset = 0.0f;
  if (next_) current_ = *next_;  // a fade in progress completes at once
  next_.reset();
  if (seconds <= 0.0f) {
    current_ = Start(state, normalizedOffset);
    return;
  }
  next_ = Start(state, normalizedOffset);
  transitionElapsed_ = 0.0f;
  transitionDuration_ = seconds;
}

float LayerPlayback::StateSpeed(const PlayingState& playing, const AnimatorParameters& parameters) const {
  if (!playing.state) return 0.0f;
  float speed = playing.state->speed;
  if (!playing.state->speedParameter.empty())
    speed *= parameters.Multiplier(StringToHash(playing.state->speedParameter));
  return speed;
}

void LayerPlayback::Step(PlayingState& playing, float seconds, const AnimatorParameters& parameters,
                         std::vector<CrossedEvent>& out, double& from) const {
  from = playing.normalizedTime;
  if (!playing.state) return;
  // Seconds become clip lengths here: 0.1 s at state speed 1.5 in a 2 s clip moves the playhead by
  // 0.075.
  const double to = from + static_cast<double>(seconds) * StateSpeed(playing, parameters) / playing.length();
  if (playing.clip)
    for (size_t i : CrossedEvents(*playing.clip, playing.loop(), from, to, playing.fresh))
      out.push_back({playing.clip->events[i], playing.clip->name});
  playing.normalizedTime = to;
}

std::vector<CrossedEvent> LayerPlayback::Advance(float deltaTime, float animatorSpeed, AnimatorParameters& parameters) {
  std::vector<CrossedEvent> events;
  const float seconds = deltaTime * animatorSpeed;
  // Read before the flag is cleared: TakeTransition needs it so that an exit time exactly at a
  // looping state's start counts.
  stepIncludedStart_ = current_.fresh;
  Step(current_, seconds, parameters, events, stepFrom_);
  current_.fresh = false;
  if (next_) {
    // During a fade both states play and both report their events.
    double ignored = 0.0;
    Step(*next_, seconds, parameters, events, ignored);
    next_->fresh = false;
    // The absolute value lets a fade finish when the animator runs backwards: 0.1 s at speed -2
    // adds 0.2.
    transitionElapsed_ += std::fabs(seconds);
  }
  return events;
}

void LayerPlayback::TakeTransition(AnimatorParameters& parameters) {
  if (next_) {
    // No transition is taken until a fade is over.
    if (transitionElapsed_ >= transitionDuration_) {
      current_ = *next_;
      next_.reset();
    }
    // Returns even when the target has just become current: stepFrom_ still describes the state
    // that was left, so exit times wait for the next Advance.
    return;
  }
  // Any-state transitions first, as they are meant to interrupt whatever plays.
  if (!TryTransitions(layer_->anyStateTransitions, true, stepFrom_, stepIncludedStart_, parameters) && current_.state)
    TryTransitions(current_.state->transitions, false, stepFrom_, stepIncludedStart_, parameters);
}

bool LayerPlayback::TryTransitions(const std::vector<AnimatorStateTransition>& transitions, bool fromAnyState,
                                   double from, bool includeFrom, AnimatorParameters& parameters) {
  for (const auto& t : transitions) {
    // Neither a condition nor an exit time: such a transition could never be left.
    if (!t.hasExitTime && t.conditions.empty()) continue;
    const AnimatorState* destination = layer_->FindState(t.destinationState);
    if (!destination) continue;
    // Otherwise a condition that stays true would restart the current state again and again from
    // its own any-state transition.
    if (fromAnyState && destination == current_.state && !t.canTransitionToSelf) continue;
    // A looping state with exit time 0.75 that steps from 1.70 to 1.80 passes, since 1.75 lies in
    // between; the next step, from 1.80, does not.
    if (t.hasExitTime && !ExitTimeReached(t.exitTime, current_.loop(), from, current_.normalizedTime, includeFrom))
      continue;
    if (!parameters.Holds(t.conditions)) continue;
    // Only after every check has passed, so a transition that is refused leaves its triggers set.
    parameters.Consume(t.conditions);
    Begin(t, *destination);
    return true;
  }
  return false;
}

void LayerPlayback::Begin(const AnimatorStateTransition& t, const AnimatorState& destination) {
  // A relative duration counts in lengths of the state being left, its speed not included: 0.25 of
  // a 2 s clip fades over 0.5 s.
  const float seconds = t.hasFixedDuration ? t.duration : t.duration * current_.length();
  CrossFade(destination, seconds, t.offset);
}

}  // namespace platform::anim
