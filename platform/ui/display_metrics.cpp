/*
 * Reports the density given to Set while there is one, and otherwise asks SDL on each call. SDL's
 * answer is not stored, so after Reset the next query reads the display again.
 */
#include "platform/ui/display_metrics.h"

#include <optional>
#include <utility>

#include <SDL2/SDL.h>

namespace platform::ui {
namespace {
std::optional<std::pair<float, float>>& Override() {
  static std::optional<std::pair<float, float>> value;
  return value;
}

std::pair<float, float> Read() {
  if (auto& set = Override()) return *set;
  // Headless (no video) there is no display to ask.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {0.0f, 0.0f};
  float h = 0, v = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &h, &v) != 0) return {0.0f, 0.0f};
  return {h, v};
}
}  // namespace

float DisplayMetrics::xdpi() { return Read().first; }
float DisplayMetrics::ydpi() { return Read().second; }

void DisplayMetrics::Set(float xdpi, float ydpi) {
  // Setting 0 still counts as an override: the density reads as unknown until Reset.
  Override() = std::make_pair(xdpi < 0 ? 0.0f : xdpi, ydpi < 0 ? 0.0f : ydpi);
}

void DisplayMetrics::Reset() { Override().reset(); }

}  // namespace platform::ui
