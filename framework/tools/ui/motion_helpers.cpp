/*
 * Moves, turns or scales the object each component sits on. Following and projection step toward a
 * goal in Update, while wandering adds noise in LateUpdate, so it can notice what moved the object
 * earlier in the frame. The random rotation is applied once on waking, and the pulse is left to an
 * endless tween that is started and cancelled with the component. The components share no state
 * with each other.
 */
#include "framework/tools/ui/motion_helpers.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/vector3_extensions.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tweening.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(TransformFollower, platform::Component).Library("NorwickGames.Tools");
VANTRELS_REGISTER(TransformMovementProjection, platform::Component).Library("NorwickGames.Tools");
VANTRELS_REGISTER(WanderAround, platform::Component).Library("NorwickGames.Tools");
VANTRELS_REGISTER(RandomAngleRotator, platform::Component).Library("NorwickGames.Tools");

void TransformFollower::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("isActive", isActive);
  r.Ref("followTarget", followTarget);
  r.Field("keepInitialOffset", keepInitialOffset);
  r.Field("targetOffset", targetOffset);
  r.Field("followSensitivity", followSensitivity);
}

// Taking the offset from the current gap avoids a jump: with the target at x 10 and this object at
// 4 the offset is 6, so the goal is 4 again. Awake calls this too, so the loaded isActive is
// overwritten, and so is targetOffset when there is a target.
void TransformFollower::SetFollowTarget(platform::Transform* target) {
  followTarget = platform::Ref<platform::Transform>::FromThis(target);
  isActive = target != nullptr;
  if (!target) return;
  targetOffset = keepInitialOffset ? target->position() - transform()->position() : glm::vec3(0.0f);
}

void TransformFollower::Update() {
  auto* target = followTarget.TryGet();
  if (!isActive || !target) return;
  const glm::vec3 p = transform()->position();
  // At 0.9 a gap of 1 shrinks to 0.1, then to 0.01. The clamp keeps a share above 1 from
  // overshooting and a negative one from moving away.
  transform()->SetPosition(p + (target->position() - targetOffset - p) * std::clamp(followSensitivity, 0.0f, 1.0f));
}

void TransformMovementProjection::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("trackedTransform", trackedTransform);
  r.Field("sensitivity", sensitivity);
}

// With nothing to track, the object follows its own z, so only its x and y are drawn toward 0.
platform::Transform* TransformMovementProjection::TrackedTransform() const {
  auto* tracked = trackedTransform.TryGet();
  return tracked ? tracked : transform();
}

void TransformMovementProjection::Update() {
  const glm::vec3 p = transform()->position();
  transform()->SetPosition(NorwickGames::Shared::Tools::Vector3Extensions::CosineInterpolate(
      p, GetProjectionOnPath(TrackedTransform()->position()), sensitivity));
}

void WanderAround::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("isWorking", isWorking);
  r.Field("TranslateAmplitude", TranslateAmplitude);
  r.Field("RotateAmplitude", RotateAmplitude);
  r.Field("TimeScale", TimeScale);
}

// The axes read the noise at 0, 5 and 10 so that they do not move in step. A sample of 0.25 with
// amplitude 7 gives 7 * (1 - 0.5) = 3.5, and a sample of 0.5 gives no shift. Position and rotation
// share the same samples and differ only in amplitude.
glm::vec3 WanderAround::Noise(const glm::vec3& a) const {
  const float t = platform::Time::time() * TimeScale + Offset;
  return {a.x * (1.0f - 2.0f * platform::Random::PerlinNoise(t, 0.0f)),
          a.y * (1.0f - 2.0f * platform::Random::PerlinNoise(t, 5.0f)),
          a.z * (1.0f - 2.0f * platform::Random::PerlinNoise(t, 10.0f))};
}

// Offset must be drawn first, because both noise vectors depend on it. Subtracting the current
// noise from the pose means that adding it back leaves the object where it stands.
void WanderAround::SetUp() {
  Offset = platform::Random::value() * 1000.0f;
  startPosition = transform()->localPosition() - MovementNoiseVector();
  startAngles = transform()->localEulerAngles() - RotationNoiseVector();
  lastPosition = startPosition;
  lastAnlges = startAngles;
}

void WanderAround::StartWandering() {
  SetUp();
  isWorking = true;
}

void WanderAround::LateUpdate() {
  if (!isWorking) return;
  auto* t = transform();
  const glm::vec3 move = MovementNoiseVector();
  // A position other than the one written last frame means something else moved the object. The
  // centre is then shifted so that this frame keeps the new place: at x 5 with noise 0.2 the
  // centre becomes 4.8 and 5 is written back.
  if (t->localPosition() != lastPosition) startPosition = t->localPosition() - move;
  t->SetLocalPosition(startPosition + move);
  // Reads the value back instead of keeping the sum, so next frame's exact comparison is against
  // what the transform really returns.
  lastPosition = t->localPosition();
  const glm::vec3 turn = RotationNoiseVector();
  // Angles are compared with a small tolerance, where positions are compared exactly.
  if (glm::distance(t->localEulerAngles(), lastAnlges) > 1e-3f) startAngles = t->localEulerAngles() - turn;
  t->SetLocalEulerAngles(startAngles + turn);
  lastAnlges = t->localEulerAngles();
}

void RandomAngleRotator::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("rotationAxis", rotationAxis);
  r.Field("applySnapping", applySnapping);
  r.Field("snappingAngle", snappingAngle);
  r.Field("angleRange", angleRange);
}

// With step 90, 130 gives 90, 45 gives 0 and 135 gives 180, since 0.5 rounds to 0 and 1.5 to 2.
float RandomAngleRotator::Snap(float angle, float step) {
  if (step == 0.0f) return angle;              // no grid to snap to
  return std::nearbyint(angle / step) * step;  // the default rounding mode is half to even
}

void RandomAngleRotator::Awake() {
  float angle = platform::Random::Range(angleRange.x, angleRange.y);
  if (applySnapping) angle = Snap(angle, snappingAngle);
  applied_ = angle;
  // About its own position: only the orientation turns.
  transform()->Rotate(rotationAxis, angle, platform::Transform::Space::World);
}

}  // namespace NorwickGames::Tools

namespace Dunmarrow::Velmont::Shared::Utils {

VANTRELS_REGISTER(Bump, platform::Component).Library("Dunmarrow.Velmont.Shared");

void Bump::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("scaleValue", scaleValue);
  r.Field("scaleTime", scaleTime);
  r.Field("manualSwitch", manualSwitch);
  r.Field("ease", ease);
}

// Cancelling first keeps a second start from stacking another endless tween, and makes each pulse
// begin at scale 1. With the defaults one round trip takes 1.4 seconds.
void Bump::StartPulse() {
  CancelPulse();
  tween_ = platform::tween::DOScale(transform(), scaleValue, scaleTime)
               .SetLoops(-1, platform::tween::LoopType::Yoyo)
               .SetEase(ease);
}

// The scale ends at exactly 1 on all axes, whatever it was before the pulse.
void Bump::CancelPulse() {
  tween_.Kill();
  tween_.Rewind();
  tween_ = {};
  if (transform()) transform()->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace Dunmarrow::Velmont::Shared::Utils
