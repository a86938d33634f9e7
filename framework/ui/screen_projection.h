#pragma once
// ScreenProjection: world points to screen pixels through the main camera, for
// windows and pop-ups that sit over a point of the world. By default it asks the
// render layer's main camera; SetProvider replaces that (tests, or a game camera
// that is not tagged main). Without a camera there is no screen position and the
// callers leave their placement alone.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace Cadmora::Ui {

class ScreenProjection {
 public:
  using Provider = std::function<std::optional<glm::vec2>(const glm::vec3&)>;
  // A null provider goes back to the main camera.
  static void SetProvider(Provider provider);
  // The point's screen position in pixels (origin bottom-left), none without a camera.
  static std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& point);
};

}  // namespace Cadmora::Ui
