#pragma once
// Material helpers of character views: a swapper of a renderer's material slots
// (ModelMaterialsController) and one tweened float property of one slot
// (MaterialParameterController). Both work on the renderer's own material
// instances: reading the materials gives a copy of the array, a change writes the
// whole array back.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Quenby::Player::View {

class ModelMaterialsController : public platform::Component {
 public:
  platform::Ref<platform::render::Renderer> targetRenderer;
  std::vector<int> mainMaterialsIndexes{0};

  const std::vector<std::shared_ptr<platform::render::Material>>& InitialMaterials() const { return initial_; }
  std::shared_ptr<platform::render::Material> ActiveMaterial();
  std::vector<std::shared_ptr<platform::render::Material>> ActiveMaterials();
  void ChangeMainMaterialsTo(const std::shared_ptr<platform::render::Material>& material);
  // A slot outside the renderer's array is a logged error and changes nothing.
  void ChangeMaterialTo(const std::shared_ptr<platform::render::Material>& material, int materialIndex);
  void ReturnInitialMainMaterials();
  void ReturnInitialMaterial(int materialIndex);
  void ChangeMaterialsTo(std::vector<std::shared_ptr<platform::render::Material>> materials);
  void ReturnInitialMaterials();
  void DisableRenderer();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Awake() override;

 private:
  platform::render::Renderer* Target() const;
  std::vector<std::shared_ptr<platform::render::Material>> initial_;
};

class MaterialParameterController : public platform::Component {
 public:
  platform::Ref<platform::render::Renderer> targetRenderer;
  int targetMaterialIndex = 0;
  std::string parameterName;
  float minimumValue = 0.0f;
  float maximumValue = 1.0f;
  float currentNormalizedValue = 1.0f;
  float normalizedSpeed = 1.0f;
  platform::tween::Ease changeEase = platform::tween::Ease::InOutQuad;

  float CurrentValue() const { return currentNormalizedValue; }
  void SetCurrentValue(float value);
  void InstantChangeToMax() { SetCurrentValue(maximumValue); }
  void InstantChangeToMin() { SetCurrentValue(minimumValue); }
  platform::async::Task<void> ChangeToMax() { return ChangeValueTo(maximumValue); }
  platform::async::Task<void> ChangeToMin() { return ChangeValueTo(minimumValue); }
  // Completes when the change ends or is replaced by a newer one.
  platform::async::Task<void> ChangeValueTo(float normalizedValue);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void OnDestroy() override { changeTween_.Kill(); }

 private:
  std::shared_ptr<platform::render::Material> TargetMaterial();
  platform::tween::Tween changeTween_;
  // The copy this controller writes on. A renderer takes a material swapped into a
  // slot as its own, though it may be a shared asset; writing on that would change
  // every object that wears it, so a material not made here is copied first.
  std::shared_ptr<platform::render::Material> written_;
};

}  // namespace NorwickGames::Quenby::Player::View
