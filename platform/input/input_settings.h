#pragma once
// The input-action system's defaults, used by interactions that set no value of
// their own. Main thread only.
namespace platform::input {

struct InputSettings {
  float defaultTapTime = 0.2f;   // seconds: a longer press is no tap
  float defaultHoldTime = 0.4f;  // seconds a press must last to be a hold
  float defaultButtonPressPoint = 0.5f;

  static InputSettings& current();
  static void Reset();
};

}  // namespace platform::input
