/*
 * Turns a transform's properties into value tweens by pairing a getter with a setter. The public
 * functions only choose the property and the space, then hand over to one of three builders:
 * Vector for a whole vector, Axis for one component, Euler for angles; the quaternion versions
 * call To directly. The lambdas hold the raw transform pointer, so each tween is also given the
 * transform as its target, which lets the core stop it when the transform is gone.
 */
#include "platform/tween/transform_tweens.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/to.h"

namespace platform::tween {
namespace {

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
glm::vec3 Snap(const glm::vec3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// One component of a vector property: the other components are read afresh at
// every write, so tweens of different axes (or other code) can share the property.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Axis(Transform* transform, int axis, float end, float duration, bool snapping) {
  // The tween itself runs on a single float, so its start value is just this component.
  auto tween = To<float>([transform, axis] { return (transform->*Get)()[axis]; },
                         [transform, axis, snapping](const float& v) {
                           glm::vec3 value = (transform->*Get)();
                           // Only the written number is rounded; the tween goes on from the
                           // unrounded v, so slow moves still advance.
                           value[axis] = snapping ? std::round(v) : v;
                           (transform->*Set)(value);
                         },
                         end, duration);
  return tween.SetTarget(transform);
}

// Writes all three components at once, so unlike Axis it overrides whatever else moves another
// axis of the same property.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Vector(Transform* transform, const glm::vec3& end, float duration, bool snapping) {
  auto core = detail::TweenManager::Create<detail::ValueTweener<glm::vec3>>(
      [transform] { return (transform->*Get)(); }, [transform](const glm::vec3& v) { (transform->*Set)(v); }, end,
      duration);
  // The rounding is set on the tweener instead of in the setter, and stays unset without snapping.
  if (snapping) core->snap = Snap;
  return Tween(core).SetTarget(transform);
}

// Returns the change for each angle, not the angle to reach: from 350 to 10 degrees it is 20,
// where plain subtraction would give -340.
glm::vec3 ShortestTurn(const glm::vec3& start, const glm::vec3& end) {
  return {DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y), DeltaAngle(start.z, end.z)};
}

// Interpolates three angles in degrees and builds a rotation from them at each write. The start
// angles are derived from the current quaternion, so they may differ from the numbers the rotation
// was once set with.
Tween Euler(Transform* transform, bool world, const glm::vec3& end, float duration, RotateMode mode) {
  auto core = detail::TweenManager::Create<detail::ValueTweener<glm::vec3>>(
      [transform, world] { return EulerAngles(world ? transform->rotation() : transform->localRotation()); },
      [transform, world](const glm::vec3& degrees) {
        // The platform:: prefix is needed: inside this namespace the plain name Euler finds this
        // function first and hides the conversion.
        if (world)
          transform->SetRotation(platform::Euler(degrees));
        else
          transform->SetLocalRotation(platform::Euler(degrees));
      },
      end, duration);
  // Other modes leave the rule unset, so a turn through more than 180 degrees is not shortened.
  if (mode == RotateMode::Fast) core->changeRule = ShortestTurn;
  return Tween(core).SetTarget(transform);
}

}  // namespace

Tween DOMove(Transform* t, const glm::vec3& end, float duration, bool snapping) {
  return Vector<&Transform::position, &Transform::SetPosition>(t, end, duration, snapping);
}
// The number passed to Axis is the component index: 0 for x, 1 for y, 2 for z.
Tween DOMoveX(Transform* t, float end, float duration, bool snapping) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 0, end, duration, snapping);
}
Tween DOMoveY(Transform* t, float end, float duration, bool snapping) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 1, end, duration, snapping);
}
Tween DOMoveZ(Transform* t, float end, float duration, bool snapping) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 2, end, duration, snapping);
}
Tween DOLocalMove(Transform* t, const glm::vec3& end, float duration, bool snapping) {
  return Vector<&Transform::localPosition, &Transform::SetLocalPosition>(t, end, duration, snapping);
}
Tween DOLocalMoveX(Transform* t, float end, float duration, bool snapping) {
  return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 0, end, duration, snapping);
}
Tween DOLocalMoveY(Transform* t, float end, float duration, bool snapping) {
  return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 1, end, duration, snapping);
}
Tween DOLocalMoveZ(Transform* t, float end, float duration, bool snapping) {
  return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 2, end, duration, snapping);
}

Tween DORotate(Transform* t, const glm::vec3& endEuler, float duration, RotateMode mode) {
  return Euler(t, true, endEuler, duration, mode);
}
Tween DOLocalRotate(Transform* t, const glm::vec3& endEuler, float duration, RotateMode mode) {
  return Euler(t, false, endEuler, duration, mode);
}
// Works on the quaternion itself, without a detour through Euler angles, and so has no RotateMode.
Tween DORotateQuaternion(Transform* t, const glm::quat& end, float duration) {
  return To<glm::quat>([t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, end, duration)
      .SetTarget(t);
}
Tween DOLocalRotateQuaternion(Transform* t, const glm::quat& end, float duration) {
  return To<glm::quat>([t] { return t->localRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); }, end,
                       duration)
      .SetTarget(t);
}

// Scale offers no snapping, hence the fixed false here and in the single-axis versions.
Tween DOScale(Transform* t, const glm::vec3& end, float duration) {
  return Vector<&Transform::localScale, &Transform::SetLocalScale>(t, end, duration, false);
}
// glm::vec3(end) fills all three components, which selects the vector overload and not this one
// again.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, glm::vec3(end), duration); }
Tween DOScaleX(Transform* t, float end, float duration) {
  return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 0, end, duration, false);
}
Tween DOScaleY(Transform* t, float end, float duration) {
  return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 1, end, duration, false);
}
Tween DOScaleZ(Transform* t, float end, float duration) {
  return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 2, end, duration, false);
}

}  // namespace platform::tween
