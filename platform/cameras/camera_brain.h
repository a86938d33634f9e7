#pragma once
// CameraBrain: on the main camera, it drives the real Camera from the live virtual
// camera each frame (in the frame loop's Cameras phase, after LateUpdate moved the
// targets). A change of live camera starts a blend of m_DefaultBlend seconds of
// game time, eased in and out, from where the camera was to the new shot; a blend
// cut short by another change starts again from where it got to.
#include "platform/cameras/virtual_camera.h"
#include "platform/core/component.h"

namespace platform::cameras {

class CameraBrain : public Component {
 public:
  ~CameraBrain() override;

  float m_DefaultBlend = 2.0f;  // seconds; 0 cuts

  bool IsBlending() const { return blending_; }
  VirtualCamera* ActiveVirtualCamera() const { return live_.TryGet(); }
  // Progress of the running blend in [0, 1]; 1 when none runs.
  float BlendProgress() const;

  // One step of the brain (the Cameras phase calls it with the game's delta time).
  void ManualUpdate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Apply(const CameraState& state);

  Ref<VirtualCamera> live_;
  CameraState from_;
  float elapsed_ = 0.0f;
  bool blending_ = false;
  bool hasShown_ = false;
};

}  // namespace platform::cameras
