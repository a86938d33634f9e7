/*
 * Two components that change what a renderer draws with. The first remembers the material array
 * found at Awake and can put single slots, the main slots or the whole array back. The second
 * drives one float parameter, at once or through a tween, and each access to the material goes
 * through TargetMaterial, which makes sure the slot holds the controller's own copy.
 */
#include "gameplay/toolkit/view/material_controllers.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/virtual.h"

namespace NorwickGames::Quenby::Player::View {

using platform::render::Material;

platform::render::Renderer* ModelMaterialsController::Target() const { return targetRenderer.TryGet(); }

// The array is recorded once, so a swap made before this point counts as initial. Without a
// renderer it stays empty, and ReturnInitialMaterial then logs an error for any index.
void ModelMaterialsController::Awake() {
  if (auto* r = Target()) initial_ = r->materials();
}

std::shared_ptr<Material> ModelMaterialsController::ActiveMaterial() {
  auto* r = Target();
  return r ? r->material() : nullptr;
}

std::vector<std::shared_ptr<Material>> ModelMaterialsController::ActiveMaterials() {
  auto* r = Target();
  return r ? r->materials() : std::vector<std::shared_ptr<Material>>{};
}

void ModelMaterialsController::ChangeMaterialTo(const std::shared_ptr<Material>& material, int materialIndex) {
  auto* r = Target();
  if (!r) return;
  auto materials = r->materials();
  if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
    platform::Debug::LogError("ModelMaterialsController on '" + gameObject()->name() + "': no material slot " +
                              std::to_string(materialIndex) + ".");
    return;
  }
  materials[static_cast<size_t>(materialIndex)] = material;
  r->SetMaterials(std::move(materials));
}

// Slots are changed one by one, so a bad index logs its error and the remaining ones are still
// handled.
void ModelMaterialsController::ChangeMainMaterialsTo(const std::shared_ptr<Material>& material) {
  for (int index : mainMaterialsIndexes) ChangeMaterialTo(material, index);
}

// The index is checked twice, here against the recorded array and in ChangeMaterialTo against the
// current one, because ChangeMaterialsTo may have set an array of another length.
void ModelMaterialsController::ReturnInitialMaterial(int materialIndex) {
  if (materialIndex < 0 || materialIndex >= static_cast<int>(initial_.size())) {
    platform::Debug::LogError("ModelMaterialsController on '" + gameObject()->name() + "': no initial material " +
                              std::to_string(materialIndex) + ".");
    return;
  }
  ChangeMaterialTo(initial_[static_cast<size_t>(materialIndex)], materialIndex);
}

void ModelMaterialsController::ReturnInitialMainMaterials() {
  for (int index : mainMaterialsIndexes) ReturnInitialMaterial(index);
}

void ModelMaterialsController::ChangeMaterialsTo(std::vector<std::shared_ptr<Material>> materials) {
  if (auto* r = Target()) r->SetMaterials(std::move(materials));
}

void ModelMaterialsController::ReturnInitialMaterials() { ChangeMaterialsTo(initial_); }

void ModelMaterialsController::DisableRenderer() {
  if (auto* r = Target()) r->SetEnabled(false);
}

void ModelMaterialsController::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("targetRenderer", targetRenderer);
  r.Field("mainMaterialsIndexes", mainMaterialsIndexes);
}

std::shared_ptr<Material> MaterialParameterController::TargetMaterial() {
  auto* r = targetRenderer.TryGet();
  if (!r) return nullptr;
  auto materials = r->materials();
  if (targetMaterialIndex < 0 || targetMaterialIndex >= static_cast<int>(materials.size())) return nullptr;
  auto& slot = materials[static_cast<size_t>(targetMaterialIndex)];
  // An empty slot is returned as null, which callers take as nothing to write. A slot still
  // holding written_ needs no new copy; a material swapped in since then fails the comparison and
  // is copied in turn.
  if (!slot || slot == written_) return slot;
  written_ = Material::Instantiate(*slot);
  // `slot` refers into the local array, so the copy reaches the renderer only through the
  // SetMaterials call that follows.
  slot = written_;
  r->SetMaterials(std::move(materials));
  return written_;
}

// The value is recorded even when there is no material to write to, so CurrentValue still reports
// it.
void MaterialParameterController::SetCurrentValue(float value) {
  currentNormalizedValue = value;
  if (auto material = TargetMaterial()) material->SetFloat(parameterName, value);
}

platform::async::Task<void> MaterialParameterController::ChangeValueTo(float normalizedValue) {
  // The running tween is killed before the start value is read; otherwise both tweens would write
  // the same parameter.
  changeTween_.Kill();
  // The material's own value wins over the recorded one, as the slot may hold another material by
  // now.
  if (auto material = TargetMaterial()) currentNormalizedValue = material->GetFloat(parameterName);
  float from = currentNormalizedValue;
  // normalizedSpeed is the time per unit of change, so a larger value makes a slower change: at 2,
  // going from 0.25 to 1 takes 2 x 0.75 = 1.5.
  float duration = normalizedSpeed * std::abs(normalizedValue - from);
  changeTween_ =
      platform::tween::DOVirtual::Float(from, normalizedValue, duration, [this](float v) { SetCurrentValue(v); });
  changeTween_.SetEase(changeEase).SetTarget(this);
  return changeTween_.AwaitCompletion();
}

void MaterialParameterController::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("targetRenderer", targetRenderer);
  r.Field("targetMaterialIndex", targetMaterialIndex);
  r.Field("parameterName", parameterName);
  r.Field("minimumValue", minimumValue);
  r.Field("maximumValue", maximumValue);
  r.Field("currentNormalizedValue", currentNormalizedValue);
  r.Field("normalizedSpeed", normalizedSpeed);
  r.Field("changeEase", changeEase);
}

VANTRELS_REGISTER(ModelMaterialsController, platform::Component);
VANTRELS_REGISTER(MaterialParameterController, platform::Component);

}  // namespace NorwickGames::Quenby::Player::View
