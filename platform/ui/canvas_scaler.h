#pragma once
// CanvasScaler: how big a root overlay canvas is in its own units. With a constant
// pixel size the canvas units are pixels times scaleFactor; scaling with the screen
// size blends, in log space, between matching the reference width and matching
// the reference height, so a layout authored for the reference resolution keeps
// its proportions on a screen of another aspect.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform::ui {

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r) { referenceResolution_ = r; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  float scaleFactor() const { return scaleFactor_; }  // the constant-pixel-size factor
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // Screen pixels per canvas unit for a screen of the given size.
  float ScaleFor(glm::vec2 screenSize) const;

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  glm::vec2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace platform::ui
