#pragma once
// TweenShortcuts: the fades and punches the UI uses everywhere.
#include "platform/tween/tween.h"

namespace platform {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
}
}  // namespace platform

namespace Cadmora::Utils {

struct TweenShortcuts {
  // Activates the group's object, sets its alpha to 0 and tweens it to 1.
  static platform::tween::Tween FadeIn(platform::ui::CanvasGroup* group, float duration);
  // Tweens the alpha to 0, setting it to 1 when the tween starts and deactivating
  // the group's object when it completes.
  static platform::tween::Tween FadeOut(platform::ui::CanvasGroup* group, float duration);
  // Kills the transform's tweens (without completing them), sets its scale to
  // `scale` and punches it by `size` (one vibration, elasticity 1).
  static platform::tween::Tween Punch(platform::Transform* transform, float scale, float size, float duration);
  // Scales the object to (size, size, 0) and back: a two-loop yoyo.
  static platform::tween::Tween DoPunch(platform::GameObject* object, float size, float duration);
};

}  // namespace Cadmora::Utils
