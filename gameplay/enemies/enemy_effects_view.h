#pragma once
// EnemyEffectsView: the hub through which effect states reach the enemy's looks
// (face, material sets, frozen meshes, dissolve, particle spots), and the record of
// the particles it spawned so that they can all be removed at once.
//
// EnemyAffectEmotionView: the face, one material slot of the face renderer.
#include <memory>
#include <utility>
#include <vector>

#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/view/additional_meshes_controller.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "gameplay/toolkit/view/particles_placeholder.h"
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

// Settings asset "Vantrels/Resources/AttackAffectEmotionsResources".
class AttackAffectEmotionsResources : public platform::Object {
 public:
  std::shared_ptr<platform::render::Material> regular, onDeath, onBurning, onFreezing, onHitting, afterBeingAttacked;
  void Reflect(platform::reflect::Reflector& r) override;
};

// Settings asset "Vantrels/Resources/AttackAffectsResources"; nothing reads it.
class AttackAffectsResources : public platform::Object {
 public:
  std::shared_ptr<platform::render::Material> burnMaterial;  // "Fire resources"
  std::shared_ptr<platform::render::ParticleSystem> burnFx;
  std::shared_ptr<platform::render::Material> frozenMaterial, frozenInsideMaterial;  // "Frost resources"
  std::shared_ptr<platform::render::Material> deadMaterial, deadInsideMaterial;      // "Standard death resources"
  void Reflect(platform::reflect::Reflector& r) override;
};

class EnemyAffectEmotionView : public platform::Component {
 public:
  platform::Ref<platform::render::Renderer> faceRenderer;  // "Structure"
  int targetMaterialIndex = 2;
  std::shared_ptr<AttackAffectEmotionsResources> resources;  // "Resources"

  void SetRegular();
  void SetAngry();
  void SetBurning();
  void SetFreezing();
  // The freezing face: the electrocuted look has no face of its own.
  void SetElectrocuted();
  void SetBeingPushed();
  void SetDead();

  void Start() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Show(const std::shared_ptr<platform::render::Material> AttackAffectEmotionsResources::*which);
};

using ParticlesPlaceholder = Quenby::Player::View::ParticlesPlaceholder;
using SpawnedParticles = std::pair<platform::Ref<ParticlesPlaceholder>, int>;

class EnemyEffectsView : public platform::Component {
 public:
  platform::Ref<EnemyAffectEmotionView> EmotionView;
  platform::Ref<Quenby::Player::View::ModelMaterialsController> MaterialsController;
  platform::Ref<Quenby::Player::View::ModelMaterialsController> SkeletonMaterialsController;
  platform::Ref<Quenby::Player::View::ModelMaterialsController> SpiderMaterialsController;
  platform::Ref<Quenby::Player::View::ParametrizedMeshesController> FrozenMeshesController;
  platform::Ref<Quenby::Player::View::MaterialParameterController> DissolveController;
  // "Particles placeholders"
  platform::Ref<ParticlesPlaceholder> HeadParticlesPlaceholder;
  platform::Ref<ParticlesPlaceholder> LeftElbowParticlesPlaceholder;
  platform::Ref<ParticlesPlaceholder> RightElbowParticlesPlatPlaceholder;
  platform::Ref<ParticlesPlaceholder> BodyParticlesPlaceholder;
  platform::Ref<ParticlesPlaceholder> BaseParticlesPlaceholder;

  SpawnedParticles SpawnParticles(const std::shared_ptr<platform::render::ParticleSystem>& particles,
                                  const platform::Ref<ParticlesPlaceholder>& placeholder);
  void RemoveAllParticles();
  std::vector<Drummel::MeshFracture*> GetFractureGeometries() const;
  const std::vector<SpawnedParticles>& Spawned() const { return spawned_; }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  std::vector<SpawnedParticles> spawned_;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View
