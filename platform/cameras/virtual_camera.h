#pragma once
// VirtualCamera: a shot the real camera can take. The camera brain on the main
// camera shows the live virtual camera, the active one of highest priority (ties:
// the one activated last), and blends to a new live one over its blend time.
//
// A virtual camera stands at its own transform, or, with a follow target, at the
// target's position plus `followOffset`. With a look-at target it turns to the
// target's position plus the aim composer's tracked-object offset (in the target's
// own axes); a target group as look-at target is aimed at its weighted centre. An
// optional noise channel shakes the result.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/cameras/noise.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform::cameras {

struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

struct Composer {
  glm::vec3 m_TrackedObjectOffset{0.0f};
};

class VirtualCamera : public Component {
 public:
  ~VirtualCamera() override;

  int m_Priority = 10;
  float fieldOfView = 60.0f;
  glm::vec3 followOffset{0.0f};

  Transform* LookAt() const { return lookAt_.TryGet(); }
  void SetLookAt(Transform* target);
  Transform* Follow() const { return follow_.TryGet(); }
  void SetFollow(Transform* target);

  Composer& composer() { return composer_; }
  // The noise channel, or null when this camera was made without one.
  NoiseChannel* noise() { return noise_ ? &*noise_ : nullptr; }
  void AddNoise() { noise_.emplace(); }
  void RemoveNoise() { noise_.reset(); }

  // Where the camera would be this frame (also moves this object there).
  CameraState UpdateState(float deltaTime);
  bool isLive() const;

  // The active virtual cameras, highest priority first, ties the last activated first.
  static std::vector<VirtualCamera*> ByPriority();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  Ref<Transform> lookAt_;
  Ref<Transform> follow_;
  Composer composer_;
  std::optional<NoiseChannel> noise_;
  bool noiseAuthored_ = false;
  long activation_ = 0;
};

}  // namespace platform::cameras
