#pragma once
// Run-time hooks that code registers from its own source file, like the engine's
// "initialise on load" methods:
//   - after the first scene of a run has loaded (its objects awake, none started yet);
//   - when the engine shuts down (the end of the program, or of a test harness), so
//     static state does not leak from one run into the next.
#include <functional>

#include "platform/core/concat.h"

namespace platform {

struct RuntimeHook {
  enum class When { AfterFirstSceneLoad, EngineShutdown };
  RuntimeHook(When when, std::function<void()> action, int order = 0);
};

// Engine side. The first call of a run runs the hooks; later calls do nothing.
void RunAfterFirstSceneLoadHooks();
// Runs the shutdown hooks and re-arms the first-scene hooks for the next run.
void RunEngineShutdownHooks();

}  // namespace platform

#define VANTRELS_RUNTIME_HOOK(WHEN, ...)                                             \
  static const ::platform::RuntimeHook VANTRELS_CONCAT(vantrels_hook_, __COUNTER__)( \
      ::platform::RuntimeHook::When::WHEN, __VA_ARGS__)
