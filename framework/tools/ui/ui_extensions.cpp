/*
 * Converts distances and points for display, using pixel density for offsets and screen size for
 * canvas positions; nothing is stored.
 */
#include "framework/tools/ui/ui_extensions.h"

#include "platform/input/screen.h"
#include "platform/ui/display_metrics.h"
#include "platform/ui/rect_transform.h"

namespace NorwickGames::Tools {

float UiExtensions::GetDPI() {
  return (platform::ui::DisplayMetrics::xdpi() + platform::ui::DisplayMetrics::ydpi()) / 2.0f;
}

float UiExtensions::GetScale() { return GetScale(GetDPI()); }

float UiExtensions::GetScale(float dpi) { return dpi <= 0.0f ? 1.0f : 200.0f / dpi; }

glm::vec3 UiExtensions::GetPositionWithOffset(const glm::vec3& position, float offset) {
  // At a density of 400 the scale is 0.5, so an offset of 10 raises y by 5.
  return position + glm::vec3(0, 1, 0) * (offset * GetScale());
}

// The canvas centre is the origin: on a screen 1000 wide, x 750 on a canvas 800 wide gives (0.75 -
// 0.5) * 800 = 200.
glm::vec2 UiExtensions::CanvasPoint(const platform::ui::RectTransform& canvasRect, glm::vec2 screenPoint) {
  const glm::vec2 size = canvasRect.rect().size();
  return {(screenPoint.x / static_cast<float>(platform::Screen::width()) - 0.5f) * size.x,
          (screenPoint.y / static_cast<float>(platform::Screen::height()) - 0.5f) * size.y};
}

}  // namespace NorwickGames::Tools
