#pragma once
// The frame loop. One frame runs, in this order:
//   time and input; fixed steps (FixedUpdate, then the Physics hook);
//   Start then Update of components in creation order; Tick hooks (container tick);
//   Routines; MainThread hooks (posted work, timer continuations); Animation; Tweens;
//   LateUpdate of components; LateTick hooks; Cameras; Render; deferred destroys;
//   scene-load progress; EndOfFrame hooks.
// Later platform pieces register into the phases instead of editing the loop.
#include <functional>
#include <vector>

namespace platform {

enum class FramePhase {
  Input,       // after time advanced, before fixed steps
  Physics,     // once per fixed step, after FixedUpdate of components
  Tick,        // after Update of components
  MainThread,  // posted main-thread work and timer continuations
  Animation,
  Tweens,
  LateTick,  // after LateUpdate of components
  Cameras,
  Render,      // skipped when headless
  EndOfFrame,  // after deferred destroys and scene loading
};

class FrameLoop {
 public:
  using Hook = std::function<void()>;

  // Hooks of one phase run in ascending order, ties in registration order.
  static int AddHook(FramePhase phase, Hook hook, int order = 0);
  static void RemoveHook(int token);
  // Runs once at the start of the next frame's MainThread phase. This is the
  // platform's own queue (engine-level code such as locator deliveries); game code
  // goes through NextFrameHelper, whose pump is a scene object with the pump's rules.
  static void RunNextFrame(std::function<void()> action);

  // Runs one frame with the given unscaled frame time and the real clock's reading.
  static void RunFrame(double unscaledDelta, double realNow);
  static bool headless();
  static void SetHeadless(bool headless);
  static bool inFrame();
};

}  // namespace platform
