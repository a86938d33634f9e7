/*
 * Switches a character between animated and limp modes and throws it with a push. Start gathers
 * each bone's rigid body and collider into two arrays indexed by the same bone key, then enters
 * animated mode. Later switches and pushes work from those cached pointers, so they need Start to
 * have run. A push first goes limp, then applies its force to the middle spine body. The two
 * variants share the gathering, the body switching and the push, and differ in what Toggle does.
 */
#include "gameplay/body/ragdoll.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Player::View {

int RagdollTriggersLayer() {
  // The name is looked up before the default slot is tried, so a project that gave this name to
  // layer 12 gets 12 back.
  int layer = platform::LayerMask::NameToLayer("RagdollTriggers");
  if (layer >= 0) return layer;
  // The templates put the bone triggers on layer 8; the name is given at first use
  // because layer names are project set-up, reset with the engine.
  if (platform::LayerMask::LayerToName(kRagdollTriggersLayer).empty()) {
    platform::LayerMask::SetLayerName(kRagdollTriggersLayer, "RagdollTriggers");
    return kRagdollTriggersLayer;
  }
  platform::Debug::LogError("Layer " + std::to_string(kRagdollTriggersLayer) + " is '" +
                            platform::LayerMask::LayerToName(kRagdollTriggersLayer) +
                            "', not \"RagdollTriggers\": the ragdoll triggers have no layer of their own.");
  return -1;
}

void RagdollBase::Start() {
  RagdollTriggersLayer();
  animator_ = GetComponent<platform::anim::Animator>();
  auto* root = GetComponentInParent<platform::Rigidbody>(true);
  root_ = platform::Ref<platform::Rigidbody>::FromThis(root);
  for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
    auto index = static_cast<size_t>(key);
    platform::Transform* bone = ragdollBones.GetBone(key);
    std::string name(RagdollBones::Names[index]);
    bodies_[index] = bone ? bone->gameObject()->GetComponent<platform::Rigidbody>() : nullptr;
    colliders_[index] = bone ? bone->gameObject()->GetComponent<platform::Collider>() : nullptr;
    if (!bone) {
      platform::Debug::LogError("Ragdoll on '" + gameObject()->name() + "': bone '" + name + "' is not set.");
    } else if (!bodies_[index] || !colliders_[index]) {
      platform::Debug::LogError("Ragdoll on '" + gameObject()->name() + "': bone '" + name + "' ('" +
                                bone->gameObject()->name() + "') has no " +
                                (!bodies_[index] ? "Rigidbody" : "Collider") + "; every bone needs both.");
      // Both pointers are cleared, even the one that was found, so the null tests in the switching
      // loops leave this bone out of body and collider changes alike.
      bodies_[index] = nullptr;
      colliders_[index] = nullptr;
    }
  }
  started_ = true;
  // isOn_ is false by default, so this first switch passes the toolkit variant's same-mode test.
  // It must follow the loop above, which fills the arrays it acts on.
  Toggle(true);
}

void RagdollBase::SwitchBodies(bool isEnabled) {
  if (!controlRigidbodies) return;
  for (auto* body : bodies_) {
    if (!body) continue;
    body->SetIsKinematic(isEnabled);
    // Velocity is dropped in both directions, so a bone going limp starts without leftover linear
    // motion.
    body->SetVelocity(glm::vec3(0.0f));
  }
}

void RagdollBase::Push(const glm::vec3& point, const glm::vec3& direction, float pushForce) {
  PushWith(point, direction, pushForce, pushForceType);
}

void RagdollBase::PushWith(const glm::vec3& point, const glm::vec3& direction, float pushForce,
                           platform::ForceMode mode) {
  // The bodies must be dynamic before the force is added, since a kinematic body does not respond
  // to forces. With controlRigidbodies set, the game's variant also zeroes the bone velocities on
  // each push, while the toolkit's returns early when already limp and lets pushes add up.
  Toggle(false);
  glm::vec3 d = direction;
  // Clamping before normalising also flattens steep pushes: (3, 4, 0) becomes (3, 1, 0), then
  // about (0.95, 0.32, 0). (3, -4, 0) ends as (1, 0, 0), which a force of 5 turns into (5, 0, 0).
  d.y = std::clamp(d.y, 0.0f, 1.0f);
  // Normalised, a direction with nothing left is the zero vector, never NaN.
  d = platform::Normalized(d);
  platform::Rigidbody* spine = bodies_[RagdollBones::MiddleSpine];
  if (!spine) {
    platform::Debug::LogError("Ragdoll on '" + gameObject()->name() + "' cannot push: bone 'middleSpine' has no body.");
    return;
  }
  if (d == glm::vec3(0.0f)) return;
  spine->AddForceAtPosition(d * pushForce, point, mode);
}

void RagdollBase::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("controlColliders", controlColliders);
  r.Field("controlRigidbodies", controlRigidbodies);
  r.Field("pushForceType", pushForceType);
  ragdollBones.ReflectBones(r);
}

void Ragdoll::Toggle(bool isEnabled) {
  if (isEnabled == isOn_) return;
  isOn_ = isEnabled;
  SwitchBodies(isEnabled);
  if (controlColliders)
    for (auto* collider : colliders_)
      if (collider) collider->SetEnabled(!isEnabled);
  if (auto* root = RootRigidbody()) {
    root->SetIsKinematic(!isEnabled);
    root->SetVelocity(glm::vec3(0.0f));
  }
  if (animator_) animator_->SetEnabled(isEnabled);
}

VANTRELS_REGISTER_AS(Ragdoll, platform::Component, "NorwickGames.Quenby.Player.View.Ragdoll");

}  // namespace NorwickGames::Quenby::Player::View

namespace NorwickGames::Vantrels {

void Ragdoll::Start() {
  // The base call fills colliders_, so switching them off has to come after it. Toggle in this
  // variant leaves them alone, so going limp does not turn them on; that takes SetColliders(true).
  RagdollBase::Start();
  SetColliders(false);
}

void Ragdoll::Toggle(bool isEnabled) {
  isOn_ = isEnabled;
  SwitchBodies(isEnabled);
  if (auto* root = RootRigidbody()) root->SetVelocity(glm::vec3(0.0f));
  if (animator_) animator_->SetEnabled(isEnabled);
}

void Ragdoll::SetColliders(bool enabled) {
  for (auto* collider : colliders_)
    if (collider) collider->SetEnabled(enabled);
}

VANTRELS_REGISTER_AS(Ragdoll, platform::Component, "NorwickGames.Vantrels.Ragdoll");

}  // namespace NorwickGames::Vantrels
