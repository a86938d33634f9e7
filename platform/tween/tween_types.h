#pragma once
// The small option types of tweens.
namespace platform::tween {

// How a tween with several loops goes on after each loop.
enum class LoopType {
  Restart,      // jumps back to the start values and plays again
  Yoyo,         // plays backwards, then forwards, ... (each loop reverses the last)
  Incremental,  // each loop starts where the last ended, adding the same change again
};

// Which step of the frame advances a tween.
enum class UpdateType {
  Normal,  // the frame's tween phase (after animation, before LateUpdate)
  Late,    // after LateUpdate
  Fixed,   // every fixed physics step, by the fixed step length
};

// How rotation tweens given as Euler angles choose their path.
enum class RotateMode {
  Fast,           // the shortest way to the end rotation (each angle within 180 degrees)
  FastBeyond360,  // through the given angles, full turns included
};

}  // namespace platform::tween
