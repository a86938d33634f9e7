#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree.
// Groups cascade: the effective alpha is the product of the groups from the object
// up to (and including) the first one that ignores its parents' groups; a subtree
// is interactable, or takes raycasts, only when every such group allows it.
// Disabled groups and groups on inactive objects count as absent.
#include "platform/core/component.h"

namespace platform::ui {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace platform::ui
