/*
 * Runs three short visual effects. FracturePushable throws the pieces of a broken object outward,
 * then shrinks and destroys each one after a random wait. DespawnParticles hands its object back
 * to the pool when the particle system reports that it stopped. Face shows the sad material and
 * changes to the angry one after a delay.
 */
#include "gameplay/body/effects.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/virtual.h"

namespace NorwickGames::Vantrels::Effects {

// The randomness is the full width of the spread: 2.0 with 0.5 gives 1.5 to 2.5. Clamping it to 1
// keeps the factor between 0.5 and 1.5, so a positive time stays positive.
float Randomize(float value, float randomness) {
  float r = std::clamp(randomness, 0.0f, 1.0f);
  return value * platform::Random::Range(1.0f - r / 2.0f, 1.0f + r / 2.0f);
}

void FracturePushable::OnFracture(platform::GameObject* fractured, platform::GameObject* piecesRoot) {
  if (!fractured || !piecesRoot) return;
  // A second call for the same root would push the pieces again and start a second set of timers.
  // Only the latest root is remembered.
  if (thrown_.TryGet() == piecesRoot) return;
  thrown_ = platform::Ref<platform::GameObject>::FromThis(piecesRoot);
  // The offset is added along world axes and does not turn with the object.
  glm::vec3 centre = fractured->transform()->position() + offset;
  // Collected as Refs first, so the loop does not walk the live child list and the delayed steps
  // can tell when a piece is gone.
  std::vector<platform::Ref<platform::GameObject>> pieces;
  for (auto& child : piecesRoot->transform()->children()) pieces.emplace_back(child);
  for (auto& ref : pieces) {
    platform::GameObject* piece = ref.TryGet();
    if (!piece) continue;
    auto* body = piece->GetComponent<platform::Rigidbody>();
    if (!body) {
      platform::Debug::LogWarning("FracturePushable: piece '" + piece->name() + "' has no Rigidbody to push.");
    } else {
      glm::vec3 direction = platform::Normalized(piece->transform()->position() - centre);
      body->AddForce(direction * pushStrength, platform::ForceMode::Impulse);
    }
    // Drawn per piece, so the pieces do not all vanish together. A piece without a Rigidbody is
    // not pushed but still disappears.
    float delay = Randomize(delayBeforeDisappear, randomness);
    float shrink = Randomize(disappearTime, randomness);
    // Captures the Ref and the time but not this, so the cleanup does not depend on the component
    // still being there.
    platform::tween::DelayedCall(delay, [ref, shrink] {
      // The level (or whoever) may have destroyed the piece while it waited.
      platform::GameObject* alive = ref.TryGet();
      if (!alive) return;
      // Kinematic, so physics no longer moves the piece while it shrinks.
      if (auto* b = alive->GetComponent<platform::Rigidbody>()) b->SetIsKinematic(true);
      auto tween = platform::tween::DOScale(alive->transform(), 0.0f, shrink);
      tween.SetTarget(alive->transform());
      tween.OnComplete([ref] {
        if (auto* gone = ref.TryGet()) platform::Object::Destroy(gone);
      });
    });
  }
}

void FracturePushable::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("offset", offset);
  r.Field("pushStrength", pushStrength);
  r.Field("delayBeforeDisappear", delayBeforeDisappear);
  r.Field("disappearTime", disappearTime);
  r.Field("randomness", randomness);
}

void DespawnParticles::Awake() {
  Particles = GetComponent<platform::render::ParticleSystem>();
  if (!Particles) {
    platform::Debug::LogError("DespawnParticles on '" + gameObject()->name() + "' needs a ParticleSystem.");
    return;
  }
  // Makes the system call OnParticleSystemStopped, which is what returns the object to the pool.
  Particles->main.stopAction = platform::render::ParticleSystemStopAction::Callback;
}

// Does not despawn by itself; the object goes back only when the stop callback arrives.
void DespawnParticles::Stop() {
  if (Particles) Particles->Stop();
}

void DespawnParticles::OnParticleSystemStopped() { platform::pool::ObjectPool::Despawn(gameObject()); }

VANTRELS_REGISTER(FracturePushable, platform::Component);
VANTRELS_REGISTER(DespawnParticles, platform::Component);

}  // namespace NorwickGames::Vantrels::Effects

namespace NorwickGames::Vantrels {

void Face::ChangeMaterialTo(const std::shared_ptr<platform::render::Material>& material) {
  auto* r = skinnedMeshRenderer.TryGet();
  if (!r) return;
  // This is a copy of the list, so the new material takes effect only through SetMaterials below.
  auto materials = r->materials();
  if (materials.size() < 2) {
    platform::Debug::LogError("Face on '" + gameObject()->name() + "': its renderer has no face slot (1).");
    return;
  }
  materials[1] = material;
  r->SetMaterials(std::move(materials));
}

// Killing the pending call restarts the wait: with a sadFaceTime of 2, calls at 0 and 1 bring the
// angry face at 3, not at 2.
void Face::ChangeToSad() {
  pending_.Kill();
  ChangeMaterialTo(sadMaterial);
  pending_ = platform::tween::DelayedCall(
      sadFaceTime, [this] { ChangeMaterialTo(angryMaterial); }, false);
  pending_.SetTarget(this);
}

void Face::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("skinnedMeshRenderer", skinnedMeshRenderer);
  r.Ref("sadMaterial", sadMaterial);
  r.Ref("angryMaterial", angryMaterial);
  r.Field("sadFaceTime", sadFaceTime);
}

VANTRELS_REGISTER(Face, platform::Component);

}  // namespace NorwickGames::Vantrels
