#pragma once
// Small companions of the enemy's body: fracture pieces that fly apart and shrink
// away, pooled particles that return themselves to their pool, and the face whose
// material shows a sad look for a moment before the angry one.
#include <memory>

#include <glm/glm.hpp>

#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels::Effects {

// value x a uniform factor in [1 - r/2, 1 + r/2], r = randomness clamped to 0 .. 1.
float Randomize(float value, float randomness);

class FracturePushable : public platform::Component, public Drummel::FractureReceiver {
 public:
  glm::vec3 offset{0.0f};
  float pushStrength = 0.0f;
  float delayBeforeDisappear = 0.0f;
  float disappearTime = 0.0f;
  float randomness = 0.0f;

  // Bound to the fracture event: pushes every piece (child of the root) away from
  // the fractured object's position + offset, then, after a delay of real time,
  // makes it kinematic and shrinks it to nothing, destroying it at the end. A piece
  // or root that is gone by then is skipped; a piece without a rigid body is not
  // pushed (it still shrinks away), with a warning.
  // The mesh fracture next to it calls this itself when it breaks; a pieces root
  // it has thrown already (when a listener of the fracture event also passed it
  // on) is not thrown a second time.
  void OnFracture(platform::GameObject* fractured, platform::GameObject* piecesRoot) override;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Ref<platform::GameObject> thrown_;
};

class DespawnParticles : public platform::Component, public platform::render::ParticleSystemStoppedReceiver {
 public:
  platform::render::ParticleSystem* Particles = nullptr;

  void Stop();
  void OnParticleSystemStopped() override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Awake() override;
};

}  // namespace NorwickGames::Vantrels::Effects

namespace NorwickGames::Vantrels {

class Face : public platform::Component {
 public:
  platform::Ref<platform::render::Renderer> skinnedMeshRenderer;
  std::shared_ptr<platform::render::Material> sadMaterial;
  std::shared_ptr<platform::render::Material> angryMaterial;
  float sadFaceTime = 0.3f;

  void ChangeToSad();
  // Into slot 1, the face's slot; a renderer without one is a logged error.
  void ChangeMaterialTo(const std::shared_ptr<platform::render::Material>& material);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void OnDestroy() override { pending_.Kill(); }

 private:
  platform::tween::Tween pending_;
};

}  // namespace NorwickGames::Vantrels
