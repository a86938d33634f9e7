/*
 * Drives a counting label, a badge and a hint through tweens; the one-click button is only
 * registered here. Each widget changes its own state at once and lets the animation catch up, so
 * amount, currentValue and IsActive tell the wanted state and not what is on screen yet. Callbacks
 * that outlast a call hold a Ref and look the object up again, since it can be destroyed while the
 * tween runs.
 */
#include <string>

#include "framework/ui/widgets/animated_value.h"
#include "framework/ui/widgets/notification_icon.h"
#include "framework/ui/widgets/one_click_button.h"
#include "framework/ui/widgets/smart_hint_button.h"
#include "framework/utils/tween_shortcuts.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tweening.h"
#include "platform/ui/text.h"

using platform::tween::Ease;
namespace tw = platform::tween;

namespace Cadmora::Ui {

VANTRELS_REGISTER(AnimatedValue, platform::Component).Library("Cadmora.Ui");

void AnimatedValue::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("amount", amount);
  r.Field("curValue", curValue);
  r.Field("speed", speed);
}

void AnimatedValue::Show(int shown) {
  if (auto* text = GetComponent<platform::ui::Text>()) text->SetText(std::to_string(shown));
}

void AnimatedValue::Add(int delta) {
  if (destroyed() || !gameObject()) return;
  amount += delta;
  const platform::GameObject* key = gameObject();
  // Has to come before curValue is read below, because completing moves the old count to its end:
  // with 10 counting to 15, another Add(5) starts at 15 and runs to 20.
  if (tw::Tweens::IsTweening(key)) tw::Tweens::Complete(key);
  auto self = platform::Ref<AnimatedValue>::FromThis(this);
  tw::DOVirtual::Float(static_cast<float>(curValue), static_cast<float>(amount), speed,
                       [self](float v) {
                         auto* me = self.TryGet();
                         if (!me) return;
                         me->curValue = static_cast<int>(v);  // toward zero
                         me->Show(me->curValue);
                       })
      .SetEase(Ease::OutCubic)
      .SetId(key)
      .SetTarget(this)
      .OnComplete([self] {
        auto* me = self.TryGet();
        if (!me) return;
        // Writes the integer itself, since a count carried in a float cannot hold every whole
        // number above 16,777,216.
        me->Show(me->amount);
        me->AnimationComplete.Invoke();
      });
}

}  // namespace Cadmora::Ui

namespace NorwickGames::Shared::Ui::Components {

VANTRELS_REGISTER(NotificationIcon, platform::Component).Library("NorwickGames.Shared.Ui");

void NotificationIcon::Awake() {
  if (auto* found = GetComponentInChildren<platform::ui::Text>(true))
    text = platform::Ref<platform::ui::Text>::FromThis(found);
  // Starts from the object's real state, so a first Set to zero on a visible badge shrinks it and
  // is not taken for no change.
  currentValue = gameObject()->activeSelf();
}

void NotificationIcon::Set(const std::string& key, int count) {
  // A key has one entry, replaced on each call: a = 2 and b = 3 give 5, and setting a to 0 then
  // gives 3.
  std::erase_if(values, [&](const auto& pair) { return pair.first == key; });
  values.emplace_back(key, count);
  int sum = 0;
  for (auto& [k, c] : values) sum += c;
  value = sum;
  // The test is for non-zero, so a negative sum is shown, while 2 and -2 cancel out and hide the
  // badge.
  SetVisibility(sum != 0, std::to_string(sum));
}

// Leaves the counts alone, so the next Set with a non-zero sum pops the badge in again.
void NotificationIcon::QuickHide() {
  gameObject()->SetActive(false);
  currentValue = false;
}

void NotificationIcon::WriteText(const std::string& shown) {
  if (auto* label = text.TryGet(); label && label->text() != shown) label->SetText(shown);
}

void NotificationIcon::SetVisibility(bool wanted, const std::string& shown) {
  // A change from 3 to 5 rewrites the text without playing the pop-in again.
  if (wanted == currentValue) {
    WriteText(shown);
    return;
  }
  auto* t = transform();
  if (wanted) {
    currentValue = true;
    WriteText(shown);
    gameObject()->SetActive(true);
    // The old tween has to go before the scale is set, or it would keep writing over the new start
    // value.
    tw::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));  // from zero up to 1
    tw::DOScale(t, 1.0f, 0.2f).SetEase(Ease::OutBack);
  } else {
    currentValue = false;
    tw::Tweens::Kill(t);
    // Shrinks from full size even when the pop-in was cut short; the object stays active at scale
    // zero.
    t->SetLocalScale(glm::vec3(1.0f));
    tw::DOScale(t, 0.0f, 0.2f);
  }
}

}  // namespace NorwickGames::Shared::Ui::Components

namespace Dunmarrow::Shared::Utils {
VANTRELS_REGISTER(OneClickButton, platform::ui::Button).Library("Dunmarrow.Shared.Utils");
}

namespace NorwickGames::Fenholt::View::UI::HUD::Elements::Buttons {

VANTRELS_REGISTER(SmartHintButton, platform::Component).Library("NorwickGames.Fenholt");

void SmartHintButton::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("hintObject", hintObject);
}

void SmartHintButton::TryShow() {
  if (!IsActive) {
    if (auto* hint = hintObject.TryGet()) {
      auto* t = hint->transform();
      // A shrink begun by TryHide may still be running and would go on pulling the scale to zero,
      // so it is killed and full size restored before the punch.
      if (tw::Tweens::IsTweening(t)) {
        tw::Tweens::Kill(t);
        t->SetLocalScale(glm::vec3(1.0f));
        Cadmora::Utils::TweenShortcuts::Punch(t, 1.0f, 0.2f, 0.5f);
      } else {
        const glm::vec3 current = t->localScale();
        t->SetLocalScale(glm::vec3(0.0f));
        tw::DOScale(t, current, 0.15f).SetEase(Ease::OutBack);
      }
      hint->SetActive(true);
    }
  }
  // Rewinding and Init happen on each call, also when the hint is already up.
  if (moveTween) moveTween.Rewind();
  IsActive = true;
  Init();
}

void SmartHintButton::TryHide() {
  // Kept from before the reset, so a repeated TryHide does not start a second shrink.
  const bool was = IsActive;
  IsActive = false;
  if (was) {
    if (auto* hint = hintObject.TryGet()) {
      auto ref = hintObject;
      tw::DOScale(hint->transform(), 0.0f, 0.12f).OnComplete([ref] {
        if (auto* h = ref.TryGet()) {
          // Restored while hiding, because TryShow takes the current scale as its end value: left
          // at zero, the hint would pop in to nothing.
          h->transform()->SetLocalScale(glm::vec3(1.0f));
          h->SetActive(false);
        }
      });
    }
  }
  if (moveTween) moveTween.Rewind();
}

}  // namespace NorwickGames::Fenholt::View::UI::HUD::Elements::Buttons
