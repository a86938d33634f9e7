#pragma once
// Canvas: the root of a UI tree. A root screen-space overlay canvas drives its own
// RectTransform to the screen: its size is the screen size divided by the scale
// factor (from a CanvasScaler on the same object, else 1), its position the screen
// centre, and its Transform's scale the scale factor, so world space under an
// overlay canvas is screen pixels. A nested canvas (one under another canvas) lays
// out as an ordinary rectangle and draws with its root's sorting order unless it
// overrides sorting.
#include <vector>

#include "platform/core/component.h"

namespace platform::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas final : public Component {
 public:
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // The order this canvas draws and is hit-tested in: its own for a root canvas or
  // one that overrides sorting, else that of the canvas above it.
  int effectiveSortingOrder() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The CanvasScaler's factor on a root overlay canvas, else 1.
  float scaleFactor() const;

  // Writes the screen-driven layout of a root overlay canvas (nothing otherwise).
  void DriveRootRect() const;

  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();
  // Lays out every enabled root canvas tree (run once per frame before rendering).
  static void UpdateAllLayouts();

  void Awake() override;  // a canvas is a rectangle: adds the RectTransform it lacks
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

// The nearest enabled canvas on the object or above it.
Canvas* FindCanvasAbove(const GameObject& object);

}  // namespace platform::ui
