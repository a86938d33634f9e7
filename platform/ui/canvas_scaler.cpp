/*
 * Works out how many screen pixels one canvas unit covers, either as a fixed factor or from the
 * ratio of the screen to the reference resolution. Nothing is cached, so a changed field counts
 * from the next ScaleFor call.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::ui {

VANTRELS_REGISTER(CanvasScaler, platform::Component);
VANTRELS_ENUM_NAMES(CanvasScaler::ScaleMode, {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                              {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}});
VANTRELS_ENUM_NAMES(CanvasScaler::ScreenMatchMode,
                    {{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                     {CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                     {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"}});

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // Written as negated comparisons so that NaN is caught along with zero and negative sides,
  // before the division.
  if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f)) return 1.0f;
  glm::vec2 ratio = screen / referenceResolution_;
  switch (screenMatchMode_) {
    // A 1600x600 screen against an 800x600 reference gives ratios 2 and 1. Expand takes 1, so the
    // canvas is 1600x600 units and covers the reference; Shrink takes 2, so it is 800x300 and
    // stays within it.
    case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending the logarithms treats doubling and halving alike: a plain lerp of the
  // two ratios would favour the larger one.
  float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  // Ratios 2 and 0.5 with a match of 0.5 have logarithms 1 and -1, which blend to 0 and a scale of
  // 1; a plain average would give 1.25.
  float logScale = std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match;
  return std::exp2(logScale);
}

void CanvasScaler::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("uiScaleMode", uiScaleMode_);
  r.Field("referenceResolution", referenceResolution_);
  r.Field("screenMatchMode", screenMatchMode_);
  r.Field("matchWidthOrHeight", matchWidthOrHeight_);
  r.Field("scaleFactor", scaleFactor_);
}

}  // namespace platform::ui
