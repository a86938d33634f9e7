#pragma once
// Tweens of plain values, and delayed calls.
#include <functional>

#include <glm/glm.hpp>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform::tween {

namespace DOVirtual {

// A value from `from` to `to`, handed to onUpdate on every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
Tween Vector3(const glm::vec3& from, const glm::vec3& to, float duration,
              std::function<void(const glm::vec3&)> onUpdate);
// The value an ease gives between two values at normalised time t.
float EasedValue(float from, float to, float t, Ease ease);

}  // namespace DOVirtual

// Calls `callback` after `delay` seconds; by default on real time, whatever the time
// scale. Killing the call (without completing) means it never runs; completing it
// runs it at once. Bind it to an object with SetTarget or SetId to kill it with it.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

}  // namespace platform::tween
