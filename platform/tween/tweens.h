#pragma once
// Tweens: the library's global operations, over the live top-level tweens (tweens
// inside a sequence are reached through their sequence).
//
// A key is an id or an object. An object key matches tweens whose id is that object
// and tweens whose target is it (the shortcuts on a transform target the transform).
// Each operation returns how many tweens it acted on.
#include "platform/tween/ease.h"
#include "platform/tween/tween_id.h"

namespace platform::tween {

class Tweens {
 public:
  static int Kill(const TweenId& idOrTarget, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const TweenId& idOrTarget);
  static int Pause(const TweenId& idOrTarget);
  static int Play(const TweenId& idOrTarget);
  static int Restart(const TweenId& idOrTarget);
  static int Rewind(const TweenId& idOrTarget);
  // A live tween matches; with alsoPlaying, only one that is playing (not paused,
  // not complete) counts.
  static bool IsTweening(const TweenId& idOrTarget, bool alsoPlaying = false);
  static int PlayingCount();
  static int ActiveCount();

  // The ease that Ease::Unset stands for, and of tweens made without SetEase.
  static Ease defaultEase();
  static void SetDefaultEase(Ease ease);
  static bool defaultAutoKill();
  static void SetDefaultAutoKill(bool autoKill);
};

}  // namespace platform::tween
