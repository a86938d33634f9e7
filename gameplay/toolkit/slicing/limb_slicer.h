#pragma once
// Limb slicing: a limb of a skinned character (a bone and everything below it)
// cut off along a plane.
//
// SliceableLimb marks the limb's bone and names the skin it belongs to. LimbSlicer
// (a service) cuts it: the limb's triangles are baked in their present pose and cut
// by the plane mesh slicer; the half away from the body (the side the bone's
// parent is not on) becomes a physical piece in the world; the half towards the
// body stays on the model, skinned to the limb's bone, and the rest of the model is
// left as it was. Both halves are closed by the slicer's caps. A limb is cut once:
// cutting it again is refused with a warning.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/skin.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace NorwickGames::Drummel {

class SliceableLimb : public platform::Component {
 public:
  platform::Ref<platform::anim::Skin> skin;
  float pieceMass = 1.0f;
  std::shared_ptr<platform::render::Material> material;  // else the skin renderer's

  bool isCut() const { return cut_; }
  platform::GameObject* cutPiece() const { return piece_.TryGet(); }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  friend class LimbSlicer;
  bool cut_ = false;
  platform::Ref<platform::GameObject> piece_;
};

class LimbSlicer {
 public:
  virtual ~LimbSlicer() = default;
  // The cut-off piece, or null when nothing was cut (no limb, no skin, a limb cut
  // before, or a plane that misses the limb), each with a logged reason.
  virtual platform::GameObject* Slice(SliceableLimb* limb, const glm::vec3& position, const glm::vec3& normal);
};

}  // namespace NorwickGames::Drummel
