#pragma once
// UiExtensions: conversions that depend on the display's pixel density, and a
// screen point relative to a canvas's centre.
#include <glm/glm.hpp>

namespace platform::ui {
class RectTransform;
}

namespace NorwickGames::Tools {

struct UiExtensions {
  // The mean of the display's horizontal and vertical density; 0 when unknown.
  static float GetDPI();
  // 200 / dpi, or 1 when the density is unknown (0 or less).
  static float GetScale();
  static float GetScale(float dpi);
  static glm::vec3 GetPositionWithOffset(const glm::vec3& position, float offset);
  static glm::vec2 CanvasPoint(const platform::ui::RectTransform& canvasRect, glm::vec2 screenPoint);
};

}  // namespace NorwickGames::Tools
