/*
 * Builds fades and punches on the tween library and hands the tween back, or an empty one when the
 * target is null. Both fades run through AlphaTween; FadeIn prepares the group at once, while
 * FadeOut leaves that to the tween's callbacks.
 */
#include "framework/utils/tween_shortcuts.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweening.h"
#include "platform/ui/canvas_group.h"

namespace Cadmora::Utils {

using platform::tween::Tween;

namespace {
// `from` < 0: from the alpha the group has when the tween starts.
Tween AlphaTween(platform::ui::CanvasGroup* group, float end, float duration, float from = -1.0f) {
  // The callbacks can run after the group is gone, so they hold a Ref and test it at each use
  // instead of keeping the raw pointer.
  auto ref = platform::Ref<platform::ui::CanvasGroup>::FromThis(group);
  return platform::tween::To<float>([ref, from] { return from >= 0.0f ? from
                                                         : ref        ? ref->alpha()
                                                                      : 0.0f; },
                                    [ref](const float& a) {
                                      if (auto* g = ref.TryGet()) g->SetAlpha(a);
                                    },
                                    end, duration)
      .SetTarget(group);
}
}  // namespace

Tween TweenShortcuts::FadeIn(platform::ui::CanvasGroup* group, float duration) {
  if (!group) return Tween();
  group->gameObject()->SetActive(true);
  // Must be 0 before the tween starts, because without `from` AlphaTween takes its start value
  // from the group.
  group->SetAlpha(0.0f);
  return AlphaTween(group, 1.0f, duration);
}

Tween TweenShortcuts::FadeOut(platform::ui::CanvasGroup* group, float duration) {
  if (!group) return Tween();
  auto ref = platform::Ref<platform::ui::CanvasGroup>::FromThis(group);
  // The start value is read before OnStart runs, so the tween is told it starts at 1.
  return AlphaTween(group, 0.0f, duration, 1.0f)
      .OnStart([ref] {
        if (auto* g = ref.TryGet()) g->SetAlpha(1.0f);
      })
      .OnComplete([ref] {
        if (auto* g = ref.TryGet()) g->gameObject()->SetActive(false);
      });
}

Tween TweenShortcuts::Punch(platform::Transform* transform, float scale, float size, float duration) {
  if (!transform) return Tween();
  // A tween still running would go on writing the scale over the value set next.
  platform::tween::Tweens::Kill(transform, false);
  // Gives each punch the same base, so quick repeats do not build on a half-finished scale.
  transform->SetLocalScale(glm::vec3(scale));
  return platform::tween::DOPunchScale(transform, glm::vec3(size), duration, 1, 1.0f);
}

Tween TweenShortcuts::DoPunch(platform::GameObject* object, float size, float duration) {
  if (!object) return Tween();
  // Unlike Punch, this neither kills running tweens nor resets the scale first.
  return platform::tween::DOScale(object->transform(), glm::vec3(size, size, 0.0f), duration)
      .SetLoops(2, platform::tween::LoopType::Yoyo);
}

}  // namespace Cadmora::Utils
