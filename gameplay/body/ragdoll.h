#pragma once
// Ragdoll: a character model in one of two modes. Animated: the animator drives
// the skeleton and the bone bodies are kinematic, following the animated bones.
// Ragdoll: the animator is off, the bone bodies are dynamic and the bones follow
// them (the physics writes their poses back). Two variants share the design:
//
// - the toolkit's (NorwickGames.Quenby.Player.View.Ragdoll), used by the standard
//   enemy: a switch to the mode it is already in does nothing; switching also
//   switches the bone colliders (controlColliders) and the root body's kinematic
//   flag (kinematic while the ragdoll is limp, so the character stays put);
// - the game's (NorwickGames.Vantrels.Ragdoll): every switch acts; colliders are
//   switched apart from the mode (SetColliders) and the root body's flag is left.
//
// Every bone must carry a rigid body and a collider. One that lacks either is a
// fault of the template: it is reported when the ragdoll starts, naming the bone,
// and the bone takes no part in the switching.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/body/ragdoll_bones.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody.h"

namespace NorwickGames::Quenby::Player::View {

// The layer of the bone triggers, named "RagdollTriggers" on first use; -1 (with an
// error) when another name holds its slot.
constexpr int kRagdollTriggersLayer = 8;
int RagdollTriggersLayer();

class RagdollBase : public platform::Component {
 public:
  bool controlColliders = true;
  bool controlRigidbodies = true;
  platform::ForceMode pushForceType = platform::ForceMode::Impulse;
  RagdollBones ragdollBones;

  platform::anim::Animator* Animator() const { return animator_; }
  platform::Rigidbody* RootRigidbody() const { return root_.TryGet(); }
  // The bone bodies and their colliders, in key order (null for a faulty bone).
  const std::array<platform::Rigidbody*, RagdollBones::BonesAmount>& ragdoll() const { return bodies_; }
  const std::array<platform::Collider*, RagdollBones::BonesAmount>& colliders() const { return colliders_; }
  bool isOn() const { return isOn_; }

  // true: animated; false: ragdoll.
  virtual void Toggle(bool isEnabled) = 0;
  void ToggleOn() { Toggle(true); }
  void ToggleOff() { Toggle(false); }
  // Goes limp and pushes the middle of the spine at `point`. The push never points
  // down (its vertical part is clamped to 0 .. 1); a push with no direction left
  // (straight down, or zero) pushes nothing.
  void Push(const glm::vec3& point, const glm::vec3& direction, float pushForce);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Start() override;
  void PushWith(const glm::vec3& point, const glm::vec3& direction, float pushForce, platform::ForceMode mode);
  void SwitchBodies(bool isEnabled);

  platform::anim::Animator* animator_ = nullptr;
  platform::Ref<platform::Rigidbody> root_;
  std::array<platform::Rigidbody*, RagdollBones::BonesAmount> bodies_{};
  std::array<platform::Collider*, RagdollBones::BonesAmount> colliders_{};
  bool isOn_ = false;
  bool started_ = false;
};

class Ragdoll final : public RagdollBase {
 public:
  void Toggle(bool isEnabled) override;
  using RagdollBase::Push;
  void Push(const glm::vec3& point, const glm::vec3& direction, float pushForce, platform::ForceMode forceMode) {
    PushWith(point, direction, pushForce, forceMode);
  }
};

}  // namespace NorwickGames::Quenby::Player::View

namespace NorwickGames::Vantrels {

class Ragdoll final : public Quenby::Player::View::RagdollBase {
 public:
  void Toggle(bool isEnabled) override;
  void SetColliders(bool enabled);
  void EnableColliders() { SetColliders(true); }
  void DisableColliders() { SetColliders(false); }

 protected:
  void Start() override;
};

}  // namespace NorwickGames::Vantrels
