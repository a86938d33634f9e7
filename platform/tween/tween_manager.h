#pragma once
// TweenManager: the list of live top-level tweens in creation order and the frame
// hooks that advance them. Internal; Tweens (tweens.h) is its public face.
//
// Creation order is update order, so two tweens writing one value leave the later
// one's value showing. Tweens added during a pass (by a callback) wait for the next
// one; killed tweens are dropped at the end of a pass, never inside it.
#include <memory>
#include <utility>
#include <vector>

#include "platform/tween/tween_core.h"

namespace platform::tween::detail {

struct TweenDefaults {
  Ease ease = Ease::OutQuad;
  bool autoKill = true;
};

class TweenManager {
 public:
  template <class T, class... Args>
  static std::shared_ptr<T> Create(Args&&... args) {
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    Add(tween);
    return tween;
  }
  static void Add(std::shared_ptr<TweenCore> tween);

  // One pass over the tweens of an update type.
  static void Update(UpdateType type, double scaledDelta, double unscaledDelta);
  // The live top-level tweens matching a key (all of them for an empty key), copied,
  // so that callers may kill or create tweens while going through them.
  static std::vector<std::shared_ptr<TweenCore>> Matching(const TweenId& key);
  static int CountIf(bool (*predicate)(const TweenCore&));
  // Forgets every tween without calling anything: the end of an engine run.
  static void Clear();

  static TweenDefaults& defaults();
};

}  // namespace platform::tween::detail
