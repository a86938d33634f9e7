#pragma once
// Canvas: the root of a UI tree. A root screen-space overlay canvas drives its own
// RectTransform to the screen: its size is the screen size divided by the scale
// factor (from a CanvasScaler on the same object, else 1), its position the screen
// centre, and its Transform's scale the scale factor, so world space under an
// overlay canvas is screen pixels. A nested canvas (one under another canvas) lays
// out as an ordinary rectangle and draws with its root's sorting order unless it
// overrides sorting.
//
// A screen-space camera canvas lays out the same way, in screen pixels, so taps hit
// it as they hit an overlay; the renderer draws it through its world camera on a
// plane planeDistance in front of that camera, after the camera's 3D scene, so what
// stands nearer than the plane covers it. Without a world camera it draws as an
// overlay.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform::render {
class Camera;
}

namespace platform::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
 public:
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // The camera a screen-space camera canvas draws through; none when it is gone.
  render::Camera* worldCamera() const;
  void SetWorldCamera(render::Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  // Overlay or camera mode: laid out in screen pixels.
  bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }

  // The order this canvas draws and is hit-tested in: its own for a root canvas or
  // one that overrides sorting, else that of the canvas above it.
  int effectiveSortingOrder() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The CanvasScaler's factor on a root screen-space canvas, else 1.
  float scaleFactor() const;

  // Writes the screen-driven layout of a root screen-space canvas (nothing otherwise).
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
  Ref<render::Camera> worldCamera_;
  float planeDistance_ = 100.0f;
};

// The nearest enabled canvas on the object or above it.
Canvas* FindCanvasAbove(const GameObject& object);

}  // namespace platform::ui
