#pragma once
// Tweens of a transform's position, rotation and scale. Each targets the transform:
// Tweens::Kill(transform) finds it, and it stops quietly once the transform is
// destroyed. Start values are read when the tween starts; SetRelative makes the end
// an offset from them; From() swaps start and end.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/tween.h"
#include "platform/tween/tween_types.h"

namespace platform {
class Transform;
}

namespace platform::tween {

// World position; with snapping every written coordinate is rounded to a whole number.
Tween DOMove(Transform* transform, const glm::vec3& end, float duration, bool snapping = false);
Tween DOMoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform* transform, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform* transform, const glm::vec3& end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);

// Euler angles in degrees (applied Z, X, Y). Fast turns each angle the short way;
// FastBeyond360, and any relative rotation, turn through the angles as given.
Tween DORotate(Transform* transform, const glm::vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, const glm::vec3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* transform, const glm::quat& end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, const glm::quat& end, float duration);

// Local scale.
Tween DOScale(Transform* transform, const glm::vec3& end, float duration);
Tween DOScale(Transform* transform, float end, float duration);  // every axis
Tween DOScaleX(Transform* transform, float end, float duration);
Tween DOScaleY(Transform* transform, float end, float duration);
Tween DOScaleZ(Transform* transform, float end, float duration);

}  // namespace platform::tween
