#pragma once
// ScreenProjection: world points to screen pixels through the main camera, for
// windows and pop-ups that sit over a point of the world. The camera lives in
// the render layer, which hands its projection in here (SetProvider); without a
// camera there is no screen position and the callers leave their placement alone.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace Cadmora::Ui {

class ScreenProjection {
 public:
  using Provider = std::function<std::optional<glm::vec2>(const glm::vec3&)>;
  static void SetProvider(Provider provider);
  // The point's screen position in pixels (origin bottom-left), none without a camera.
  static std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& point);
};

}  // namespace Cadmora::Ui
