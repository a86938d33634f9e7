#pragma once
// Image: a graphic that shows a sprite, whole or filled. A filled image shows the
// fraction fillAmount of itself, cut by fillMethod from fillOrigin; the progress
// bars and cooldown overlays of the game are filled images.
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace platform::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // Which edge or corner the fill grows from; its meaning depends on fillMethod
  // (0 is left, bottom or bottom-left).
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  // Clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  void Reflect(reflect::Reflector& r) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  // The reflected form of sprite_: templates name the sprite. Kept as a member
  // because copying reflects the source and the copy in two separate passes.
  std::string spriteName_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
};

}  // namespace platform::ui
