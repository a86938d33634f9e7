#pragma once
// Blendable tweens: each one adds its own change to the property instead of writing
// an absolute value, so several of them on one transform (and other code moving it
// meanwhile) add up. The "end" is an offset: `by`.
#include <glm/glm.hpp>

#include "platform/tween/tween.h"

namespace platform {
class Transform;
}

namespace platform::tween {

Tween DOBlendableMoveBy(Transform* transform, const glm::vec3& by, float duration, bool snapping = false);
Tween DOBlendableLocalMoveBy(Transform* transform, const glm::vec3& by, float duration, bool snapping = false);
Tween DOBlendableScaleBy(Transform* transform, const glm::vec3& by, float duration);

}  // namespace platform::tween
