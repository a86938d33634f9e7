/*
 * Drives one real camera from the virtual cameras. Each update takes the top of
 * VirtualCamera::ByPriority, compares it with live_ to spot a change of shot, asks it for its
 * state and applies that state, mixed with from_ while a blend runs. Registration on enable puts
 * the brain in the list that the Cameras phase hook walks.
 */
#include "platform/cameras/camera_brain.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"

namespace platform::cameras {

void RegisterBrain(CameraBrain* brain, bool on);

namespace {

// Ease in and out: slow at both ends, symmetric about the middle.
float EaseInOut(float t) { return SmoothStep(0.0f, 1.0f, Clamp01(t)); }

CameraState Blend(const CameraState& a, const CameraState& b, float w) {
  return {LerpUnclamped(a.position, b.position, w), Slerp(a.rotation, b.rotation, w),
          LerpUnclamped(a.fieldOfView, b.fieldOfView, w)};
}

}  // namespace

// The registry holds raw pointers, so the destructor unregisters too; removing a brain that is not
// listed does nothing.
CameraBrain::~CameraBrain() { RegisterBrain(this, false); }

void CameraBrain::OnEnable() { RegisterBrain(this, true); }
void CameraBrain::OnDisable() { RegisterBrain(this, false); }

float CameraBrain::BlendProgress() const {
  if (!blending_ || m_DefaultBlend <= 0.0f) return 1.0f;
  return Clamp01(elapsed_ / m_DefaultBlend);
}

void CameraBrain::Apply(const CameraState& state) {
  transform()->SetPositionAndRotation(state.position, state.rotation);
  if (auto* camera = GetComponent<render::Camera>()) camera->fieldOfView = state.fieldOfView;
}

void CameraBrain::ManualUpdate(float deltaTime) {
  const auto ranked = VirtualCamera::ByPriority();
  VirtualCamera* next = ranked.empty() ? nullptr : ranked.front();
  if (!next) {
    // Nothing to show: the camera stays where it was and no blend is pending.
    live_ = nullptr;
    // hasShown_ stays true, so the next camera to appear blends from the parked view instead of
    // cutting.
    blending_ = false;
    return;
  }
  if (next != live_.TryGet()) {
    // Start from what is on screen now, mid-blend included.
    const render::Camera* camera = GetComponent<render::Camera>();
    // Must be read before Apply overwrites the transform.
    from_ = {transform()->position(), transform()->rotation(), camera ? camera->fieldOfView : 60.0f};
    live_ = Ref<VirtualCamera>::FromThis(next);
    elapsed_ = 0.0f;
    blending_ = hasShown_ && m_DefaultBlend > 0.0f;  // the first shot is a cut
    hasShown_ = true;
  } else if (blending_) {
    // Time counts from the update after the change, so a blend's first frame has weight 0 and
    // shows from_ unchanged.
    elapsed_ += deltaTime;
  }
  const CameraState target = next->UpdateState(deltaTime);
  // Tested before the division below: if m_DefaultBlend drops to 0 during a blend, the blend ends
  // here and nothing is divided by zero.
  if (blending_ && elapsed_ >= m_DefaultBlend) blending_ = false;
  Apply(blending_ ? Blend(from_, target, EaseInOut(elapsed_ / m_DefaultBlend)) : target);
}

void CameraBrain::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("defaultBlend", m_DefaultBlend);
}

VANTRELS_REGISTER(CameraBrain, platform::Component);

}  // namespace platform::cameras
