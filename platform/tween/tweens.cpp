/*
 * Applies global operations to the manager's list of live top-level tweens. Keyed controls go
 * through ForMatching, which runs one TweenCore method on each tween of a copied list, so
 * callbacks may create or kill tweens meanwhile. The default settings live in the manager's shared
 * state and last until its Clear resets them.
 */
#include "platform/tween/tweens.h"

#include "platform/tween/tween_manager.h"

namespace platform::tween {

using detail::TweenManager;

namespace {

template <class F>
int ForMatching(const TweenId& key, F&& action) {
  // Matching takes an empty key to mean every tween, so without this return Kill with an empty id
  // would kill them all.
  if (key.empty()) return 0;
  auto tweens = TweenManager::Matching(key);
  for (auto& t : tweens) action(*t);
  // Counts the copied list, so a tween killed by an earlier one's callback still counts.
  return static_cast<int>(tweens.size());
}

}  // namespace

int Tweens::Kill(const TweenId& key, bool complete) {
  return ForMatching(key, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
  auto tweens = TweenManager::Matching({});
  for (auto& t : tweens) t->Kill(complete);
  return static_cast<int>(tweens.size());
}

int Tweens::Complete(const TweenId& key) {
  return ForMatching(key, [](detail::TweenCore& t) { t.Complete(); });
}

int Tweens::Pause(const TweenId& key) {
  return ForMatching(key, [](detail::TweenCore& t) { t.Pause(); });
}

int Tweens::Play(const TweenId& key) {
  return ForMatching(key, [](detail::TweenCore& t) { t.Play(); });
}

int Tweens::Restart(const TweenId& key) {
  return ForMatching(key, [](detail::TweenCore& t) { t.Restart(); });
}

int Tweens::Rewind(const TweenId& key) {
  return ForMatching(key, [](detail::TweenCore& t) { t.Rewind(); });
}

bool Tweens::IsTweening(const TweenId& key, bool alsoPlaying) {
  if (key.empty()) return false;
  for (auto& t : TweenManager::Matching(key))
    if (!alsoPlaying || t->playing()) return true;
  return false;
}

int Tweens::PlayingCount() {
  return TweenManager::CountIf([](const detail::TweenCore& t) { return t.playing(); });
}

int Tweens::ActiveCount() {
  return TweenManager::CountIf([](const detail::TweenCore&) { return true; });
}

Ease Tweens::defaultEase() { return TweenManager::defaults().ease; }

void Tweens::SetDefaultEase(Ease ease) {
  // SetEase replaces Unset with this default, so Unset stored here would stay unresolved; Custom
  // would come without its function.
  TweenManager::defaults().ease = ease == Ease::Unset || ease == Ease::Custom ? Ease::OutQuad : ease;
}

bool Tweens::defaultAutoKill() { return TweenManager::defaults().autoKill; }

void Tweens::SetDefaultAutoKill(bool autoKill) { TweenManager::defaults().autoKill = autoKill; }

}  // namespace platform::tween
