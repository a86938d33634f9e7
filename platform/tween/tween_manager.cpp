#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/core/frame_loop.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"

namespace platform::tween::detail {
namespace {

struct ManagerState {
  std::vector<std::shared_ptr<TweenCore>> tweens;
  int passDepth = 0;
  bool hooksAdded = false;
  TweenDefaults defaults;
};

ManagerState& S() {
  static ManagerState state;
  return state;
}

void Compact() {
  std::erase_if(S().tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->nested(); });
}

// The hooks go in on the first tween rather than at static initialisation, so the
// frame loop's own statics are certainly built by then; they stay for the process.
void AddHooksOnce() {
  auto& s = S();
  if (s.hooksAdded) return;
  s.hooksAdded = true;
  FrameLoop::AddHook(FramePhase::Tweens,
                     [] { TweenManager::Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
  FrameLoop::AddHook(
      FramePhase::LateTick,
      [] { TweenManager::Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime()); }, -100);
  // Inside a fixed step deltaTime is the fixed step; a stopped clock has no steps.
  FrameLoop::AddHook(
      FramePhase::Physics,
      [] { TweenManager::Update(UpdateType::Fixed, Time::fixedDeltaTime(), Time::fixedDeltaTime()); }, 100);
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  AddHooksOnce();
  S().tweens.push_back(std::move(tween));
}

void TweenManager::Update(UpdateType type, double scaledDelta, double unscaledDelta) {
  auto& s = S();
  ++s.passDepth;
  // Indexing (not iterators): callbacks may append, and appending may reallocate.
  size_t count = s.tweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> tween = s.tweens[i];
    if (tween->killed() || tween->nested() || tween->updateType != type) continue;
    tween->Update(scaledDelta, unscaledDelta);
  }
  if (--s.passDepth == 0) Compact();
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(const TweenId& key) {
  std::vector<std::shared_ptr<TweenCore>> out;
  for (auto& t : S().tweens)
    if (!t->killed() && !t->nested() && (key.empty() || t->Matches(key))) out.push_back(t);
  return out;
}

int TweenManager::CountIf(bool (*predicate)(const TweenCore&)) {
  int n = 0;
  for (auto& t : S().tweens)
    if (!t->killed() && !t->nested() && predicate(*t)) ++n;
  return n;
}

void TweenManager::Clear() {
  auto& s = S();
  // Moving the list out first: destroying a tween may destroy a sequence's children,
  // and nothing here may run while the list is half cleared.
  auto tweens = std::move(s.tweens);
  s.tweens.clear();
  for (auto& t : tweens) t->Abandon();
  tweens.clear();
  s.defaults = TweenDefaults{};
}

TweenDefaults& TweenManager::defaults() { return S().defaults; }

// Tweens of one engine run must not reach into the next (objects are gone by then).
// They are dropped silently: their awaiting coroutine frames are destroyed with the
// completion sources, never resumed into a torn-down engine.
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { TweenManager::Clear(); });

}  // namespace platform::tween::detail
