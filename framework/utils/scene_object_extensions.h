#pragma once
// Scene-object helpers: renderers and their combined bounds, the editor's "scene
// changed" mark, and the layer test.
//
// The renderer type is a parameter (the render layer's Renderer by default): any
// component with enabled() and a world-space bounds().
#include <string>
#include <vector>

#include "framework/utils/layer_mask_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Tools {

struct SceneObjectExtensions {
  // Every renderer on the object and its active children.
  template <class Renderer = platform::render::Renderer>
  static std::vector<Renderer*> GetRenderers(const platform::GameObject& object) {
    return object.GetComponentsInChildren<Renderer>();
  }

  // The first enabled renderer's bounds grown over every other enabled one, in order;
  // zero-sized bounds at the origin when none is enabled.
  template <class Renderer = platform::render::Renderer>
  static platform::Bounds GetBounds(const platform::GameObject& object) {
    platform::Bounds bounds;
    bool first = true;
    for (Renderer* renderer : GetRenderers<Renderer>(object)) {
      if (!renderer->enabled()) continue;
      if (first)
        bounds = renderer->bounds();
      else
        bounds.Encapsulate(renderer->bounds());
      first = false;
    }
    return bounds;
  }

  // Outside the editor there is no scene to mark: with `log`, says so in yellow.
  static void SetSceneDirty(const platform::GameObject& object, bool log);

  static bool IsWithinMask(const platform::GameObject& object, platform::LayerMask mask) {
    return LayerMaskExtensions::Contains(mask, object);
  }
};

}  // namespace NorwickGames::Tools
