/*
 * Changes how an enemy looks. The face part funnels each expression through one function that
 * swaps a single material in the renderer's list, while the hub spawns particles at given spots
 * and records spot and id for a later sweep. RemoveAllParticles works solely from that record, so
 * particles spawned directly on a placeholder are not touched by it. The resource classes are
 * plain holders of materials and effects.
 */
#include "gameplay/enemies/enemy_effects_view.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

using platform::render::Material;

void AttackAffectEmotionsResources::Reflect(platform::reflect::Reflector& r) {
  Object::Reflect(r);
  r.Ref("regular", regular);
  r.Ref("onDeath", onDeath);
  r.Ref("onBurning", onBurning);
  r.Ref("onFreezing", onFreezing);
  r.Ref("onHitting", onHitting);
  r.Ref("afterBeingAttacked", afterBeingAttacked);
}

void AttackAffectsResources::Reflect(platform::reflect::Reflector& r) {
  Object::Reflect(r);
  r.Ref("burnMaterial", burnMaterial);
  r.Ref("burnFx", burnFx);
  r.Ref("frozenMaterial", frozenMaterial);
  r.Ref("frozenInsideMaterial", frozenInsideMaterial);
  r.Ref("deadMaterial", deadMaterial);
  r.Ref("deadInsideMaterial", deadInsideMaterial);
}

// The regular face replaces whatever material the slot held before; with no resources set, that
// material stays.
void EnemyAffectEmotionView::Start() {
  Component::Start();
  SetRegular();
}

// The argument is a pointer to a member, so a setter only names the resource field and the
// material is read here, after resources has been tested.
void EnemyAffectEmotionView::Show(const std::shared_ptr<Material> AttackAffectEmotionsResources::*which) {
  auto* renderer = faceRenderer.TryGet();
  if (!renderer || !resources) return;
  auto materials = renderer->materials();
  // With 3 slots the default index 2 is the last that fits; 3 or -1 logs an error and leaves the
  // face alone. The sign is tested before the cast because a negative index would turn into a huge
  // unsigned one.
  if (targetMaterialIndex < 0 || static_cast<size_t>(targetMaterialIndex) >= materials.size()) {
    platform::Debug::LogError("EnemyAffectEmotionView on '" + gameObject()->name() + "': material slot " +
                              std::to_string(targetMaterialIndex) + " is outside the face renderer's " +
                              std::to_string(materials.size()) + " slots; the face is not changed.");
    return;
  }
  // The other slots go back as they were read, so only the face changes.
  materials[static_cast<size_t>(targetMaterialIndex)] = (*resources).*which;
  renderer->SetMaterials(std::move(materials));
}

// No expression is stacked or restored: the last setter called decides the face, and going back
// needs SetRegular.
void EnemyAffectEmotionView::SetRegular() { Show(&AttackAffectEmotionsResources::regular); }
void EnemyAffectEmotionView::SetAngry() { Show(&AttackAffectEmotionsResources::afterBeingAttacked); }
void EnemyAffectEmotionView::SetBurning() { Show(&AttackAffectEmotionsResources::onBurning); }
void EnemyAffectEmotionView::SetFreezing() { Show(&AttackAffectEmotionsResources::onFreezing); }
void EnemyAffectEmotionView::SetElectrocuted() { Show(&AttackAffectEmotionsResources::onFreezing); }
void EnemyAffectEmotionView::SetBeingPushed() { Show(&AttackAffectEmotionsResources::onHitting); }
void EnemyAffectEmotionView::SetDead() { Show(&AttackAffectEmotionsResources::onDeath); }

void EnemyAffectEmotionView::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("faceRenderer", faceRenderer);
  r.Field("targetMaterialIndex", targetMaterialIndex);
  r.Ref("resources", resources);
}

SpawnedParticles EnemyEffectsView::SpawnParticles(const std::shared_ptr<platform::render::ParticleSystem>& particles,
                                                  const platform::Ref<ParticlesPlaceholder>& placeholder) {
  auto* spot = placeholder.TryGet();
  // The id -1 marks that nothing was spawned; such a pair is not recorded, so the sweep never sees
  // it.
  if (!spot || !particles) return {placeholder, -1};
  SpawnedParticles spawned{placeholder, spot->SpawnParticles(particles)};
  spawned_.push_back(spawned);
  return spawned;
}

void EnemyEffectsView::RemoveAllParticles() {
  // The record is taken out before the loop, so it is already empty while placeholders are called
  // and a second call does not remove the same ids twice.
  auto spawned = std::move(spawned_);
  spawned_.clear();
  // Each id is handed back to the placeholder that gave it, hence the pair; a placeholder that is
  // gone is skipped.
  for (auto& [placeholder, id] : spawned)
    if (auto* spot = placeholder.TryGet()) spot->RemoveParticles(id);
}

// The search runs anew on each call and nothing is cached, so callers should keep the result if
// they need it repeatedly.
std::vector<Drummel::MeshFracture*> EnemyEffectsView::GetFractureGeometries() const {
  return GetComponentsInChildren<Drummel::MeshFracture>(false);
}

void EnemyEffectsView::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("EmotionView", EmotionView);
  r.Ref("MaterialsController", MaterialsController);
  r.Ref("SkeletonMaterialsController", SkeletonMaterialsController);
  r.Ref("SpiderMaterialsController", SpiderMaterialsController);
  r.Ref("FrozenMeshesController", FrozenMeshesController);
  r.Ref("DissolveController", DissolveController);
  r.Ref("HeadParticlesPlaceholder", HeadParticlesPlaceholder);
  r.Ref("LeftElbowParticlesPlaceholder", LeftElbowParticlesPlaceholder);
  r.Ref("RightElbowParticlesPlatPlaceholder", RightElbowParticlesPlatPlaceholder);
  r.Ref("BodyParticlesPlaceholder", BodyParticlesPlaceholder);
  r.Ref("BaseParticlesPlaceholder", BaseParticlesPlaceholder);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::AttackAffectEmotionsResources, platform::Object);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::AttackAffectsResources, platform::Object);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::EnemyAffectEmotionView, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::EnemyEffectsView, platform::Component);
