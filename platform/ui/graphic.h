#pragma once
// Graphic: the base of everything a canvas draws (images, texts). It carries the
// colour, and whether it is a raycast target: only graphics that are targets can
// receive pointer presses, and the topmost one under the pointer wins.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour as drawn: alpha multiplied by the cascading canvas groups.
  Color drawnColor() const;

  // Whether the screen point hits this graphic (its rectangle; shapes may refine).
  virtual bool Raycast(glm::vec2 screenPoint) const;

  // A graphic is laid out as a rectangle: adds the RectTransform its object lacks.
  void Awake() override;
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace platform::ui
