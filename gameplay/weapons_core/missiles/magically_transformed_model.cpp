/*
 * Reports the model's bounds from its renderer, with a fallback for a renderer that is unset or
 * gone.
 */
#include "gameplay/weapons_core/missiles/magically_transformed_model.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

VANTRELS_REGISTER(MagicallyTransformedModel, platform::Component);

void MagicallyTransformedModel::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("sourceRenderer", sourceRenderer);
}

platform::Bounds MagicallyTransformedModel::GetBounds() const {
  if (auto* renderer = sourceRenderer.TryGet()) return renderer->bounds();
  platform::Debug::LogError("MagicallyTransformedModel '" + gameObject()->name() + "' has no source renderer");
  // For an object at (2, 0, 1) this is a box of zero size centred there. The error above is logged
  // on each such call, so a caller that asks every frame repeats it.
  return platform::Bounds(transform()->position(), glm::vec3(0.0f));
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
