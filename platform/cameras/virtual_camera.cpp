#include "platform/cameras/virtual_camera.h"

#include <algorithm>

#include "platform/cameras/camera_brain.h"
#include "platform/cameras/target_group.h"
#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/codec_math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::cameras {
namespace {

struct Registry {
  std::vector<VirtualCamera*> cameras;
  std::vector<CameraBrain*> brains;
  long activations = 0;
  int hook = 0;
};

Registry& R() {
  static Registry registry;
  return registry;
}

void RunCameras() {
  // Groups first: a camera that looks at a group aims at this frame's centre.
  for (TargetGroup* g : TargetGroup::enabledGroups()) g->UpdateTransform();
  auto brains = R().brains;
  for (CameraBrain* b : brains)
    if (b->isActiveAndEnabled()) b->ManualUpdate(Time::deltaTime());
}

void EnsureHook() {
  if (!R().hook) R().hook = FrameLoop::AddHook(FramePhase::Cameras, &RunCameras);
}

}  // namespace

// The brains' list lives beside the cameras' so one hook drives both.
void RegisterBrain(CameraBrain* brain, bool on) {
  auto& list = R().brains;
  std::erase(list, brain);
  if (on) {
    list.push_back(brain);
    EnsureHook();
  }
}

VirtualCamera::~VirtualCamera() { std::erase(R().cameras, this); }

void VirtualCamera::SetLookAt(Transform* target) {
  lookAt_ = target ? Ref<Transform>::FromThis(target) : Ref<Transform>();
}
void VirtualCamera::SetFollow(Transform* target) {
  follow_ = target ? Ref<Transform>::FromThis(target) : Ref<Transform>();
}

void VirtualCamera::OnEnable() {
  std::erase(R().cameras, this);
  R().cameras.push_back(this);
  activation_ = ++R().activations;
  if (noiseAuthored_ && !noise_) noise_.emplace();
  EnsureHook();
}

void VirtualCamera::OnDisable() { std::erase(R().cameras, this); }

std::vector<VirtualCamera*> VirtualCamera::ByPriority() {
  std::vector<VirtualCamera*> out;
  for (VirtualCamera* c : R().cameras)
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](VirtualCamera* a, VirtualCamera* b) {
    if (a->m_Priority != b->m_Priority) return a->m_Priority > b->m_Priority;
    return a->activation_ > b->activation_;
  });
  return out;
}

bool VirtualCamera::isLive() const {
  for (CameraBrain* b : R().brains)
    if (b->ActiveVirtualCamera() == this) return true;
  return false;
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
  CameraState s;
  Transform* self = transform();
  s.position = self->position();
  s.rotation = self->rotation();
  s.fieldOfView = fieldOfView;
  if (Transform* f = Follow()) s.position = f->position() + followOffset;
  if (Transform* l = LookAt()) {
    const glm::vec3 aim = l->position() + l->rotation() * composer_.m_TrackedObjectOffset;
    const glm::vec3 toAim = aim - s.position;
    // Aiming at a point on the camera itself has no direction: keep the rotation.
    if (SqrMagnitude(toAim) > 1e-10f) s.rotation = LookRotation(toAim, Vector3::up);
  }
  self->SetPositionAndRotation(s.position, s.rotation);
  if (noise_) {
    noise_->Advance(deltaTime);
    const NoiseOffset n = noise_->Offset();
    // The shake moves the picture, not the shot: it is added after the object moved.
    s.position += s.rotation * n.position;
    s.rotation = s.rotation * Euler(n.rotation);
  }
  return s;
}

void VirtualCamera::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("priority", m_Priority);
  r.Field("fieldOfView", fieldOfView);
  r.Field("followOffset", followOffset);
  r.Ref("lookAt", lookAt_);
  r.Ref("follow", follow_);
  r.Field("trackedObjectOffset", composer_.m_TrackedObjectOffset);
  // A channel is authored by naming its presence; its profile is an asset.
  r.Field("hasNoise", noiseAuthored_);
}

VANTRELS_REGISTER(VirtualCamera, platform::Component);

}  // namespace platform::cameras
