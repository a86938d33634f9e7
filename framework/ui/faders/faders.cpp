/*
 * Runs the opening and closing transitions of windows by sliding, by scaling with a fade, or
 * behind a cloud cover. Each operation starts its tweens or a delayed call and returns at once;
 * the caller's callback is handed to Finish when the motion ends, or immediately when the needed
 * parts are absent. The completion lambdas capture checked references and the callback but never
 * the fader itself, so they still work after the fader is destroyed. Awake has to run first, since
 * it fixes the slide's sign and finds the canvas group or the clouds.
 */
#include <glm/glm.hpp>

#include "framework/ui/faders/bump_cross_fader.h"
#include "framework/ui/faders/clouds_fader.h"
#include "framework/ui/faders/default_fader.h"
#include "framework/ui/faders/slide_fader.h"
#include "framework/utils/tween_shortcuts.h"
#include "platform/anim/animator.h"
#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tweening.h"
#include "platform/ui/canvas_group.h"

namespace Cadmora::Ui::Faders {

using Cadmora::Utils::TweenShortcuts;
using platform::tween::Ease;

VANTRELS_REGISTER(Cadmora::Ui::UiFader, platform::Component).Library("Cadmora.Ui");
VANTRELS_REGISTER(DefaultFader, Cadmora::Ui::UiFader).Library("Cadmora.Ui");
VANTRELS_REGISTER(SlideFader, Cadmora::Ui::UiFader).Library("Cadmora.Ui");
VANTRELS_REGISTER(BottomUpFader, SlideFader).Library("Cadmora.Ui");
VANTRELS_REGISTER(RightLeftFader, SlideFader).Library("Cadmora.Ui");
VANTRELS_REGISTER(BumpCrossFader, Cadmora::Ui::UiFader).Library("Cadmora.Ui");
VANTRELS_REGISTER(CloudsFader, Cadmora::Ui::UiFader).Library("Cadmora.Ui");
VANTRELS_REGISTER(Clouds::CloudsTransition, platform::Component).Library("Cadmora.Ui");

// ---- slide ----

void SlideFader::Reflect(platform::reflect::Reflector& r) {
  UiFader::Reflect(r);
  r.Field("invert", invert);
  r.Field("duration", duration);
  r.Field("delta", delta);
}

void SlideFader::Awake() {
  if (adjusted_) return;  // once per component, however often it wakes
  adjusted_ = true;
  // A second negation would restore the original sign and reverse the slide, which is why the
  // guard above is needed.
  if (!invert) delta = -delta;
}

void SlideFader::FadeIn(Finished finished) {
  auto* t = transform();
  glm::vec3 p = t->localPosition();
  // The position found here becomes the destination, so the window should be at rest when this is
  // called. With a delta of -500 and a resting y of 0 it jumps to -500 and climbs back to 0.
  const float target = p[Axis()];
  p[Axis()] = target + static_cast<float>(delta);
  t->SetLocalPosition(p);
  auto tween = Axis() == 1 ? platform::tween::DOLocalMoveY(t, target, duration)
                           : platform::tween::DOLocalMoveX(t, target, duration);
  tween.OnComplete([finished] { Finish(finished); });
}

void SlideFader::FadeOut(Finished finished) {
  auto* t = transform();
  // Remembered in world space, although the slide itself runs in local space.
  const glm::vec3 remembered = t->position();
  const float end = t->localPosition()[Axis()] + static_cast<float>(delta);
  auto tween =
      Axis() == 1 ? platform::tween::DOLocalMoveY(t, end, duration) : platform::tween::DOLocalMoveX(t, end, duration);
  auto ref = platform::Ref<platform::Transform>::FromThis(t);
  tween.OnComplete([ref, remembered, finished] {
    // Put back before Finish, so the callback and a later FadeIn find the window at its resting
    // place.
    if (auto* moved = ref.TryGet()) moved->SetPosition(remembered);
    Finish(finished);
  });
}

// ---- bump cross ----

void BumpCrossFader::Reflect(platform::reflect::Reflector& r) {
  UiFader::Reflect(r);
  r.Field("scale", scale);
  r.Field("time", time);
}

void BumpCrossFader::Awake() {
  auto* group = GetComponent<platform::ui::CanvasGroup>();
  // A group already on the object is reused.
  if (!group) group = gameObject()->AddComponent<platform::ui::CanvasGroup>();
  group_ = platform::Ref<platform::ui::CanvasGroup>::FromThis(group);
}

platform::ui::CanvasGroup* BumpCrossFader::Group() { return group_.TryGet(); }

// The scale at the time of the call is the one the window grows back to. Only the scale tween
// reports the end; the fade takes its own 0.1 seconds, half of the default time.
void BumpCrossFader::FadeIn(Finished finished) {
  auto* t = transform();
  const glm::vec3 current = t->localScale();
  t->SetLocalScale(glm::vec3(scale));
  platform::tween::DOScale(t, current, time).SetEase(Ease::OutBack).OnComplete([finished] { Finish(finished); });
  TweenShortcuts::FadeIn(Group(), 0.1f);
}

void BumpCrossFader::FadeOut(Finished finished) {
  // The destroyed check comes first, before anything else is asked of the component. A missing
  // group also covers a fader that never woke.
  if (destroyed() || !gameObject() || !Group()) {
    Finish(finished);
    return;
  }
  // Both tweens last 0.15 seconds, but only the fade carries the completion.
  platform::tween::DOScale(transform(), 0.9f, 0.15f);
  TweenShortcuts::FadeOut(Group(), 0.15f)
      .OnComplete([group = platform::Ref<platform::ui::CanvasGroup>::FromThis(Group()), finished] {
        // FadeOut's own completion (deactivating the object) is replaced here, so do it too.
        if (auto* g = group.TryGet()) g->gameObject()->SetActive(false);
        Finish(finished);
      });
}

// ---- clouds ----

void Clouds::CloudsTransition::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("key", key);
}

void Clouds::CloudsTransition::Show() { Set(true); }
void Clouds::CloudsTransition::Hide() { Set(false); }

// The flag is recorded even without an animator, so IsShown reports the last request and not the
// state of the animation.
void Clouds::CloudsTransition::Set(bool value) {
  shown_ = value;
  if (auto* animator = GetComponent<platform::anim::Animator>()) animator->SetBool(key, value);
}

void CloudsFader::Reflect(platform::reflect::Reflector& r) {
  UiFader::Reflect(r);
  r.Field("duration", duration);
}

// The search happens only here, so clouds that appear later are not picked up; the reference is
// tested again at each fade.
void CloudsFader::Awake() {
  if (auto* found = platform::FindObjectOfType<Clouds::CloudsTransition>())
    clouds_ = platform::Ref<Clouds::CloudsTransition>::FromThis(found);
}

void CloudsFader::FadeIn(Finished finished) {
  auto* clouds = clouds_.TryGet();
  if (!clouds) {
    Finish(finished);
    return;
  }
  auto object = platform::Ref<platform::GameObject>::FromThis(gameObject());
  object->SetActive(false);
  clouds->Show();
  // The order matters: the window is activated and the callback runs while the clouds are still
  // up, and only then are they told to leave. The callback runs even if the window or the clouds
  // have gone during the wait.
  platform::tween::DelayedCall(duration, [object, cloudsRef = clouds_, finished] {
    if (auto* go = object.TryGet()) go->SetActive(true);
    Finish(finished);
    if (auto* c = cloudsRef.TryGet()) c->Hide();
  });
}

// Unlike FadeIn, this leaves the object active while the clouds close over it.
void CloudsFader::FadeOut(Finished finished) {
  auto* clouds = clouds_.TryGet();
  if (!clouds) {
    Finish(finished);
    return;
  }
  clouds->Show();
  platform::tween::DelayedCall(duration, [cloudsRef = clouds_, finished] {
    // Finishing before Hide lets the callback deal with the window while it is still covered.
    Finish(finished);
    if (auto* c = cloudsRef.TryGet()) c->Hide();
  });
}

}  // namespace Cadmora::Ui::Faders
