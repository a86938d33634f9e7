#include "platform/tween/blendable.h"

#include <cmath>
#include <memory>

#include "platform/core/transform.h"
#include "platform/tween/value_tweener.h"

namespace platform::tween {
namespace {

// Each step adds the difference between the offset due now and the one already
// applied. Snapping rounds the applied offset, so a snapped blend still lands on
// whole units of `by` and never leaves rounding residue behind.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Blend(Transform* t, const glm::vec3& by, float duration, bool snapping) {
  auto core = detail::TweenManager::Create<detail::CustomTweener>(duration);
  auto applied = std::make_shared<glm::vec3>(0.0f);
  detail::CustomTweener* self = core.get();  // the closure lives in the tween itself
  core->apply = [t, by, applied, self, snapping](float e, long long loopIndex) {
    float increments = self->loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    glm::vec3 due = by * (increments + e);
    if (snapping) due = glm::vec3(std::round(due.x), std::round(due.y), std::round(due.z));
    (t->*Set)((t->*Get)() + due - *applied);
    *applied = due;
  };
  return Tween(core).SetTarget(t);
}

}  // namespace

Tween DOBlendableMoveBy(Transform* t, const glm::vec3& by, float duration, bool snapping) {
  return Blend<&Transform::position, &Transform::SetPosition>(t, by, duration, snapping);
}

Tween DOBlendableLocalMoveBy(Transform* t, const glm::vec3& by, float duration, bool snapping) {
  return Blend<&Transform::localPosition, &Transform::SetLocalPosition>(t, by, duration, snapping);
}

Tween DOBlendableScaleBy(Transform* t, const glm::vec3& by, float duration) {
  return Blend<&Transform::localScale, &Transform::SetLocalScale>(t, by, duration, false);
}

}  // namespace platform::tween
