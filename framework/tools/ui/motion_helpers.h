#pragma once
// Motion helpers placed on scene objects: smoothed following, a projection onto
// the level's forward line, a noise-driven idle wobble, a looping scale pulse and
// a random start rotation.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Tools {

// Moves a fixed share of the way to (target - offset) every frame; the share is
// not scaled by frame time, so the follow speed depends on the frame rate.
class TransformFollower : public platform::Component {
 public:
  bool isActive = true;
  platform::Ref<platform::Transform> followTarget;
  bool keepInitialOffset = true;
  glm::vec3 targetOffset{0.0f};
  float followSensitivity = 0.9f;

  bool IsActive() const { return isActive; }
  platform::Transform* FollowTarget() const { return followTarget.TryGet(); }
  void SetFollowTarget(platform::Transform* target);
  glm::vec3 TargetOffset() const { return targetOffset; }

  void Awake() override { SetFollowTarget(followTarget.TryGet()); }
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

// Eases its position toward the point on the z axis level with the tracked transform.
class TransformMovementProjection : public platform::Component {
 public:
  platform::Ref<platform::Transform> trackedTransform;
  float sensitivity = 0.7f;

  platform::Transform* TrackedTransform() const;
  static glm::vec3 GetProjectionOnPath(const glm::vec3& point) { return {0.0f, 0.0f, point.z}; }
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

// An idle wobble of position and rotation from 2-D Perlin noise; it re-centres
// on a new place when something else moves the object.
class WanderAround : public platform::Component {
 public:
  bool isWorking = false;
  glm::vec3 TranslateAmplitude{0.2f, 0.2f, 0.2f};
  glm::vec3 RotateAmplitude{7.0f, 5.0f, 7.0f};
  float TimeScale = 0.1f;

  void StartWandering();
  void StopWandering() { isWorking = false; }
  glm::vec3 OriginalPosition() const { return startPosition; }
  glm::vec3 OriginalRotation() const { return startAngles; }
  glm::vec3 MovementNoiseVector() const { return Noise(TranslateAmplitude); }
  glm::vec3 RotationNoiseVector() const { return Noise(RotateAmplitude); }

  void Awake() override { SetUp(); }
  void LateUpdate() override;
  void OnDestroy() override { isWorking = false; }
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void SetUp();
  glm::vec3 Noise(const glm::vec3& amplitude) const;

  glm::vec3 startPosition{0.0f}, lastPosition{0.0f};
  glm::vec3 startAngles{0.0f}, lastAnlges{0.0f};
  float Offset = 0.0f;
};

// Rotates the object about its own position by a random angle when created,
// snapped to multiples of snappingAngle (halves to even).
class RandomAngleRotator : public platform::Component {
 public:
  glm::vec3 rotationAxis{0, 1, 0};
  bool applySnapping = true;
  float snappingAngle = 90.0f;
  glm::vec2 angleRange{-180.0f, 180.0f};

  static float Snap(float angle, float step);
  void Awake() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
  float AppliedAngle() const { return applied_; }

 private:
  float applied_ = 0.0f;
};

}  // namespace NorwickGames::Tools

namespace Dunmarrow::Velmont::Shared::Utils {

// A looping scale pulse: to scaleValue and back, without end, while enabled.
class Bump : public platform::Component {
 public:
  float scaleValue = 1.1f;
  float scaleTime = 0.7f;
  bool manualSwitch = false;
  platform::tween::Ease ease = platform::tween::Ease::Unset;

  void SetEnabled(bool on) {
    if (on)
      StartPulse();
    else
      CancelPulse();
  }
  bool Pulsing() const { return tween_.IsActive(); }

  void OnEnable() override {
    if (!manualSwitch) StartPulse();
  }
  void OnDisable() override { CancelPulse(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void StartPulse();
  void CancelPulse();
  platform::tween::Tween tween_;
};

}  // namespace Dunmarrow::Velmont::Shared::Utils
