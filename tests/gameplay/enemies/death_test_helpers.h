#pragma once
// What the death-state tests ask of the shipped enemy: is its ragdoll thrown, does a
// slot show a given material asset.
#include <memory>
#include <string>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"

namespace enemy_test {

class DeathTemplate : public EnemyTemplate {
 protected:
  // A thrown ragdoll has its animation switched off.
  bool Thrown() const { return !view->Ragdoll()->isOn(); }
  bool Shows(const std::shared_ptr<platform::render::Material>& material, const char* asset) const {
    return material && material->color() == platform::Resources::Load<platform::render::Material>(asset)->color();
  }
  platform::anim::Animator* BodyAnimator() const { return view->Animator()->TargetAnimator; }
  std::string AnimatorState() const { return BodyAnimator()->GetCurrentAnimatorStateInfo(0).name; }
};

}  // namespace enemy_test
