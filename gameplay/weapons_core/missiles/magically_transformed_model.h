#pragma once
// MagicallyTransformedModel: the model an enemy is turned into; the cameras and
// effects frame it by the bounds of its renderer.
#include "platform/core/component.h"
#include "platform/core/math.h"

#include "platform/render/renderer.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

class MagicallyTransformedModel : public platform::Component {
 public:
  platform::Ref<platform::render::Renderer> sourceRenderer;  // "Structure"

  // The renderer's world bounds; without a renderer, an empty box at the object
  // (logged), so framing code still has a place to look at.
  platform::Bounds GetBounds() const;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
