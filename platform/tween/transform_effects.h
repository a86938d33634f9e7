#pragma once
// Shaped moves of a transform: jumps, punches and shakes. Like the plain transform
// tweens they target the transform. Their own shape is fixed by their parameters;
// the tween's ease warps their time (a punch with OutQuad rushes its first swing).
#include <glm/glm.hpp>

#include "platform/tween/tween.h"

namespace platform {
class Transform;
}

namespace platform::tween {

// Moves to `end` in `numJumps` arcs of height `jumpPower` above the straight line
// from the start: the line is followed with the eased progress, and each arc takes
// an equal share of it, so the transform lands exactly on `end`.
Tween DOJump(Transform* transform, const glm::vec3& end, float jumpPower, int numJumps, float duration,
             bool snapping = false);
Tween DOLocalJump(Transform* transform, const glm::vec3& end, float jumpPower, int numJumps, float duration,
                  bool snapping = false);

// Swings the value out by `punch` and back, `vibrato` times, with a swing that dies
// away linearly; `elasticity` (0 to 1) is how far each return overshoots past the
// start, relative to the outward swing. Ends exactly at the start value.
Tween DOPunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f, bool snapping = false);

// Jitters the local position by up to `strength` on each axis, `vibrato` times per
// second, fading out (when `fadeOut`) and ending exactly at the start. The offsets
// are drawn from the engine's Random when the shake starts.
Tween DOShakePosition(Transform* transform, float duration, const glm::vec3& strength = glm::vec3(1.0f),
                      int vibrato = 10, bool snapping = false, bool fadeOut = true);

}  // namespace platform::tween
