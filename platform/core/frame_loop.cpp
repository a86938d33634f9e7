/*
 * Runs registered callbacks phase by phase around the engine's own component updates. AddHook
 * keeps a phase's list sorted and RunFrame walks the phases in a fixed order; both use one shared
 * state object, which also holds the queue of one-shot actions and the fixed-step remainder. No
 * lock guards that state, so registration and frames belong on one thread.
 */
#include "platform/core/frame_loop.h"

#include <algorithm>
#include <map>

#include "platform/async/routine.h"
#include "platform/async/synchronization_context.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace platform {
namespace {

struct HookEntry {
  int token;
  int order;
  FrameLoop::Hook hook;
};

struct LoopState {
  std::map<FramePhase, std::vector<HookEntry>> hooks;
  std::vector<std::function<void()>> nextFrame;
  int nextToken = 1;
  double fixedAccumulator = 0.0;
  bool headless = false;
  bool inFrame = false;
};

LoopState& S() {
  static LoopState state;
  return state;
}

void RunHooks(FramePhase phase) {
  auto it = S().hooks.find(phase);
  if (it == S().hooks.end()) return;
  // A hook may add or remove hooks: run over a snapshot, skipping removed ones.
  auto snapshot = it->second;
  for (auto& entry : snapshot) {
    // Looked up again for each entry, since an earlier hook may have changed the list. A hook
    // added meanwhile is not in the snapshot and first runs the next time the phase does.
    auto& live = S().hooks[phase];
    bool present = std::any_of(live.begin(), live.end(), [&](auto& e) { return e.token == entry.token; });
    if (present) Engine::Guard(entry.hook);
  }
}

}  // namespace

int FrameLoop::AddHook(FramePhase phase, Hook hook, int order) {
  int token = S().nextToken++;
  auto& list = S().hooks[phase];
  // upper_bound lands after entries of equal order: adding order 0 to orders 0, 0, 5 inserts at
  // index 2.
  auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const HookEntry& e) { return o < e.order; });
  list.insert(pos, HookEntry{token, order, std::move(hook)});
  return token;
}

void FrameLoop::RemoveHook(int token) {
  for (auto& [phase, list] : S().hooks) std::erase_if(list, [token](auto& e) { return e.token == token; });
}

void FrameLoop::RunNextFrame(std::function<void()> action) { S().nextFrame.push_back(std::move(action)); }

bool FrameLoop::headless() { return S().headless; }
void FrameLoop::SetHeadless(bool headless) { S().headless = headless; }
bool FrameLoop::inFrame() { return S().inFrame; }

void FrameLoop::RunFrame(double unscaledDelta, double realNow) {
  auto& s = S();
  s.inFrame = true;
  Time::BeginFrame(realNow, unscaledDelta);
  RunHooks(FramePhase::Input);

  // Fixed steps catch up with scaled game time, a bounded number per frame.
  s.fixedAccumulator += Time::deltaTime();
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The tolerance
  // lets a sum that rounding left just under a step still count.
  while (s.fixedAccumulator >= Time::fixedDeltaTime() - 1e-7 && steps < 8) {
    s.fixedAccumulator -= Time::fixedDeltaTime();
    ++steps;
    Time::BeginFixedStep();
    Engine::RunFixedUpdates();
    RunHooks(FramePhase::Physics);
    Time::EndFixedStep();
  }
  // At the cap the backlog is dropped: 0.5 accumulated at a step of 0.02 runs eight steps and
  // discards the other 0.34.
  if (steps == 8) s.fixedAccumulator = 0.0;

  Engine::RunStartsAndUpdates();
  RunHooks(FramePhase::Tick);
  async::RoutineRunner::StepAll();

  // Taken out before running, so an action that queues another leaves it for the next frame and
  // does not disturb the list being iterated.
  auto nextFrame = std::move(s.nextFrame);
  s.nextFrame.clear();
  for (auto& action : nextFrame) Engine::Guard(action);
  RunHooks(FramePhase::MainThread);
  async::MainThread::Drain();

  RunHooks(FramePhase::Animation);
  RunHooks(FramePhase::Tweens);
  Engine::RunLateUpdates();
  RunHooks(FramePhase::LateTick);
  RunHooks(FramePhase::Cameras);
  if (!s.headless) RunHooks(FramePhase::Render);
  Engine::FlushDestroys();
  SceneManager::ProcessPending();
  RunHooks(FramePhase::EndOfFrame);
  s.inFrame = false;
}

}  // namespace platform
