/*
 * Turns a world point into pixels through one shared provider slot, and falls back to the main
 * camera only while the slot is empty, so an installed provider's empty answer is final.
 */
#include "framework/ui/screen_projection.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace Cadmora::Ui {
namespace {
ScreenProjection::Provider& Slot() {
  static ScreenProjection::Provider provider;
  return provider;
}
}  // namespace

void ScreenProjection::SetProvider(Provider provider) { Slot() = std::move(provider); }

std::optional<glm::vec2> ScreenProjection::WorldToScreenPoint(const glm::vec3& point) {
  if (Slot()) return Slot()(point);
  if (auto* camera = platform::render::Camera::main()) return glm::vec2(camera->WorldToScreenPoint(point));
  platform::Debug::LogWarning("No main camera projects world points to the screen");
  return std::nullopt;
}

}  // namespace Cadmora::Ui
