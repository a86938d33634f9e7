/*
 * Keeps a process-wide list of registered actions and runs those of one phase in ascending order,
 * ties in registration order, each through Engine::Guard. Entries stay registered after running.
 */
#include "platform/core/runtime_hooks.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace platform {
namespace {

struct Entry {
  RuntimeHook::When when;
  int order;
  std::function<void()> action;
};

struct HookState {
  std::vector<Entry> entries;
  bool firstSceneDone = false;
};

HookState& S() {
  static HookState state;
  return state;
}

void Run(RuntimeHook::When when) {
  // Copied because an action may register another hook, and growing the list would invalidate
  // references into it; such a hook misses the current run.
  std::vector<Entry> selected;
  for (auto& e : S().entries)
    if (e.when == when) selected.push_back(e);
  std::stable_sort(selected.begin(), selected.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& e : selected) Engine::Guard(e.action);
}

}  // namespace

RuntimeHook::RuntimeHook(When when, std::function<void()> action, int order) {
  S().entries.push_back({when, order, std::move(action)});
}

void RunAfterFirstSceneLoadHooks() {
  if (S().firstSceneDone) return;
  // Set before running, so a nested call returns at once.
  S().firstSceneDone = true;
  Run(RuntimeHook::When::AfterFirstSceneLoad);
}

void RunEngineShutdownHooks() {
  Run(RuntimeHook::When::EngineShutdown);
  S().firstSceneDone = false;
}

}  // namespace platform
