/*
 * Holds the sprite and fill settings of an image and keeps two forms of the sprite in step, the
 * loaded object and its name. SetSprite derives the name from the object; Reflect goes the other
 * way when the name has changed.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::ui {

VANTRELS_REGISTER(Image, platform::ui::Graphic);
VANTRELS_ENUM_NAMES(Image::Type, {{Image::Type::Simple, "Simple"},
                                  {Image::Type::Sliced, "Sliced"},
                                  {Image::Type::Tiled, "Tiled"},
                                  {Image::Type::Filled, "Filled"}});
VANTRELS_ENUM_NAMES(Image::FillMethod, {{Image::FillMethod::Horizontal, "Horizontal"},
                                        {Image::FillMethod::Vertical, "Vertical"},
                                        {Image::FillMethod::Radial90, "Radial90"},
                                        {Image::FillMethod::Radial180, "Radial180"},
                                        {Image::FillMethod::Radial360, "Radial360"}});

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  spriteName_ = sprite_ ? sprite_->name() : std::string();
}

// NaN is handled first because std::clamp would let it through; 1.3 becomes 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::Reflect(reflect::Reflector& r) {
  Graphic::Reflect(r);
  r.Field("sprite", spriteName_);
  // The names differ only when reflection brought in a new one, so an unchanged sprite is not
  // created again. An emptied name drops the sprite.
  if (spriteName_ != (sprite_ ? sprite_->name() : std::string()))
    sprite_ = spriteName_.empty() ? nullptr : Sprite::Create(spriteName_);
  r.Field("type", type_);
  r.Field("fillMethod", fillMethod_);
  r.Field("fillOrigin", fillOrigin_);
  r.Field("fillClockwise", fillClockwise_);
  r.Field("fillAmount", fillAmount_);
  r.Field("preserveAspect", preserveAspect_);
  // Field writes the member directly, so the range is enforced again here.
  SetFillAmount(fillAmount_);
}

}  // namespace platform::ui
