#pragma once
// The effect states a lethal hit leads to. They show how the enemy dies (the push of
// its ragdoll, or parts of it hidden). Most never complete, so the effects machine
// keeps the dead enemy in its death state.
#include <glm/glm.hpp>

#include "gameplay/enemies/effect_states/effect_states.h"
#include "gameplay/enemies/entity_affects_target.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "platform/core/math.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

using EffectsMachine::EntityEffectsState;
using EffectStates::MaterialAsset;
using EffectStates::ParticlesTemplate;

// The base of most death states: a dead face, and incomplete until it is left.
class DeadState : public EntityEffectsState {
 public:
  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  bool WantsFrameCalls() const override { return false; }
};

// Where and which way a dead enemy's ragdoll is thrown.
struct RagdollPushAim {
  glm::vec3 point{0.0f};
  glm::vec3 direction{0.0f};
};

// The push fields the ragdoll deaths share, in their declared order.
struct RagdollPushFields {
  static constexpr float kDefaultForce = 50.0f;
  bool applyRagdoll = false;
  float ragdollForce = kDefaultForce;
  float ragdollDelay = 0.1f;
  bool lerpRagdollForceDirection = false;
  glm::vec3 lerpDirection = platform::Vector3::up;
  float lerpValue = 0.0f;  // authored in -1 .. 1; only 0 .. 1 blends

  void Reflect(platform::reflect::Reflector& r);
};

// The lethal initial attack's point and direction; otherwise (a tick, the body
// parts, no attack at all) the middle of the bounds and the enemy's back. `owner`
// names the state in the log.
RagdollPushAim AimRagdollPush(const EntityAffectsTarget* target, const platform::Bounds& bounds,
                              const glm::vec3& enemyForward, const RagdollPushFields& fields, const std::string& owner);

// Aims and, when the push is on, throws the ragdoll and waits the delay in real time.
// Returns the aim, so that a fracture can break where the ragdoll was pushed.
platform::async::Task<RagdollPushAim> PushRagdoll(const EntityEffectsState& state, const EntityAffectsTarget* target,
                                                  RagdollPushFields fields);
// The same for a caller that is not an effect state: `enemy` gives the bounds and
// the back (the view's object, or the caller's when the view is gone), `owner`
// names the caller in the log.
platform::async::Task<RagdollPushAim> PushRagdoll(View::EnemyCharacterView* view, const platform::GameObject& enemy,
                                                  const EntityAffectsTarget* target, RagdollPushFields fields,
                                                  std::string owner);

class FallingDeathState : public DeadState {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  RagdollPushFields push;
  bool applyFracture = true;  // shared with the fracturing layout; a fall never breaks
  MaterialAsset customMainMaterial;
  MaterialAsset customInsideMaterial;

  platform::async::Task<void> Enter() override;
  virtual platform::async::Task<void> PrepareModel();
  void Reflect(platform::reflect::Reflector& r) override;
};

// The ragdoll thrown and, when asked, every fracture component of the enemy broken at
// the push point, one each 0.1 s of real time.
class FracturingDeathState : public DeadState {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  RagdollPushFields push;
  bool applyFracture = true;
  MaterialAsset customMainMaterial;    // may be null
  MaterialAsset customInsideMaterial;  // may be null

  platform::async::Task<void> Enter() override;
  virtual platform::async::Task<void> PrepareModel();
  void Reflect(platform::reflect::Reflector& r) override;
};

// The fracturing death in the killing element's look.
class FirePushingDeathState : public FracturingDeathState {
 public:
  ParticlesTemplate burningFxTemplate;
  MaterialAsset burningMaterial;
  platform::async::Task<void> PrepareModel() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class IcePushingDeathState : public FracturingDeathState {
 public:
  MaterialAsset frozenMaterial;
  platform::async::Task<void> PrepareModel() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class ThunderPushingDeathState : public FracturingDeathState {
 public:
  ParticlesTemplate electroFxTemplate;
  ParticlesTemplate baseFxTemplate;
  MaterialAsset bodyEffectMaterial;
  MaterialAsset skeletonEffectMaterial;
  platform::async::Task<void> PrepareModel() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

// One fracture component broken at `point` (world space), its pieces under
// `piecesParent`: the main slots first take `insideMaterial`, or without one the
// first material.
void BreakFractureComponent(Drummel::MeshFracture& fracture, platform::Transform* piecesParent,
                            Quenby::Player::View::ModelMaterialsController* materials,
                            const MaterialAsset& insideMaterial, glm::vec3 point);

// Breaks the enemy's fracture components at `point` (world space) under the
// enemy's parent; stops when the state is destroyed during a wait.
platform::async::Task<void> FractureEnemy(EntityEffectsState& state, glm::vec3 point, MaterialAsset customMainMaterial,
                                          MaterialAsset customInsideMaterial);
// The same for any caller: stops when `owner` or the enemy is destroyed during a wait.
platform::async::Task<void> FractureEnemy(platform::Component& owner, platform::Ref<View::EnemyCharacterView> enemy,
                                          glm::vec3 point, MaterialAsset customMainMaterial,
                                          MaterialAsset customInsideMaterial);

// The head goes and the body vanishes, leaving what lies under the main renderer.
class TransparentDeathState : public EntityEffectsState {
 public:
  platform::Ref<platform::GameObject> head;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override { return platform::async::Task<void>::CompletedTask(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

// The ragdoll thrown, then the poisoned body's material and a spot at its base.
class PoisonedDeathState : public DeadState {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  RagdollPushFields push;
  MaterialAsset customMainMaterial;  // may be null
  ParticlesTemplate spotFxTemplate;  // may be null

  platform::async::Task<void> Enter() override;
  virtual platform::async::Task<void> PrepareModel();
  void Reflect(platform::reflect::Reflector& r) override;
};

// The dissolve's look, shared by the dissolve death and the dissolve transition:
// `shouldersFx` at both elbows, `headFx` and `bodyFx` at their placeholders, and the
// target materials, each only when set.
void ShowDissolveLook(View::EnemyEffectsView& effects, const ParticlesTemplate& shouldersFx,
                      const ParticlesTemplate& headFx, const ParticlesTemplate& bodyFx,
                      const MaterialAsset& targetMainMaterial, const MaterialAsset& targetSkeletonMaterial);
// Dissolves the body to its end, then hides it and removes the particles. Stops when
// `owner` or the enemy is destroyed meanwhile; `name` names the caller in the log.
platform::async::Task<void> DissolveAway(platform::Component& owner, platform::Ref<View::EnemyCharacterView> enemy,
                                         std::string name);

// Particles at the shoulders, head and body, the dissolve materials, the ragdoll
// thrown, and, when asked, the body dissolved away before the particles go.
class DissolveDeathState : public DeadState {
 public:
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  MaterialAsset targetMainMaterial;      // may be null
  MaterialAsset targetSkeletonMaterial;  // may be null
  ParticlesTemplate shouldersFx;         // may be null
  ParticlesTemplate headFx;              // may be null
  ParticlesTemplate bodyFx;              // may be null
  RagdollPushFields push{.applyRagdoll = false, .ragdollForce = 30.0f, .ragdollDelay = 0.5f};
  bool useDissolve = false;

  platform::async::Task<void> Enter() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

// The main body hidden and the skeleton shown in its glow; the ragdoll falls. It
// completes at once: the machine's default state leaves the skeleton as it is.
class SkeletonDeathState : public EntityEffectsState {
 public:
  MaterialAsset skeletonEffectMaterial;
  platform::Ref<EntityAffectsTarget> characterAffectTarget;
  RagdollPushFields push;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override { return platform::async::Task<void>::CompletedTask(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

// The dead enemy swells once to its scale times the multiplier and stays so.
class BumpingDeathState : public EntityEffectsState {
 public:
  float bumpDuration = 0.35f;
  platform::tween::Ease bumpEase = platform::tween::Ease::InOutQuad;
  float scaleMultiplier = 1.8f;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override;
  void OnDestroy() override { bumpTween.Kill(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  virtual void OnBumpStarted() { SetIsCompleted(false); }
  virtual void OnBumpEnded() {}

  platform::tween::Tween bumpTween;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
