#pragma once
// Pure timeline arithmetic of a playing state, in normalised time (1 = one clip
// length; a looping state keeps counting, so 2.25 is a quarter into the third
// loop). Kept apart from the Animator so the crossing rules can be tested alone.
#include <vector>

#include "platform/anim/animation_clip.h"

namespace platform::anim {

// The indices into clip.events of the events whose time the playhead crosses going
// from `from` to `to` (either direction), in the order it meets them. `from` itself
// counts only when `includeFrom` (a state that has just started). A looping clip
// meets each event once per loop; a clip that does not loop meets each at most once,
// its times being within [0, 1].
std::vector<size_t> CrossedEvents(const AnimationClip& clip, bool loop, double from, double to, bool includeFrom);

// Whether an exit time opens in this step: once the state reaches it, for a state
// that does not loop (or an exit time of 1 and more); for a looping state with an
// exit time below 1, at that point of every loop.
bool ExitTimeReached(float exitTime, bool loop, double from, double to, bool includeFrom);

// The time within one clip length at which to sample curves.
float ClipLocalTime(double normalizedTime, bool loop);

}  // namespace platform::anim
