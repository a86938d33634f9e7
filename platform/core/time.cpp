/*
 * Keeps the game clocks in one shared state that the engine advances and other code reads. A frame
 * starts with BeginFrame; fixed steps are bracketed by BeginFixedStep and EndFixedStep, and in
 * between the scaled getters answer with the fixed clock instead of the frame's.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace platform {
namespace {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  int frameCount = 0;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixedStep = false;
};

TimeState& S() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
double Time::timeAsDouble() { return S().inFixedStep ? S().fixedTime : S().time; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtime); }
double Time::realtimeSinceStartupAsDouble() { return S().realtime; }
int Time::frameCount() { return S().frameCount; }
float Time::timeScale() { return S().timeScale; }
// A negative scale becomes 0, which stops scaled time but not the unscaled clocks.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { S().fixedDeltaTime = std::max(0.0001f, step); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }

// With a stall of 2 s at timeScale 0.5, the unscaled delta is cut to 1/3 s and deltaTime becomes
// about 0.167 s, while realtime takes realNow uncut.
void Time::BeginFrame(double realNow, double unscaledDelta) {
  auto& s = S();
  // A long stall (a breakpoint, a slow load) advances game time by at most maximumDeltaTime.
  double clamped = std::min(unscaledDelta, static_cast<double>(s.maximumDeltaTime));
  s.realtime = realNow;
  s.frameCount += 1;
  s.unscaledDeltaTime = static_cast<float>(clamped);
  s.unscaledTime += clamped;
  s.deltaTime = static_cast<float>(clamped * s.timeScale);
  s.time += clamped * s.timeScale;
}

// Fixed time advances before the step's code runs, so with the default step time() reads 0.02, not
// 0, in the first step after a reset.
void Time::BeginFixedStep() {
  S().inFixedStep = true;
  S().fixedTime += S().fixedDeltaTime;
}
void Time::EndFixedStep() { S().inFixedStep = false; }

void Time::Reset() {
  float fixedStep = 0.02f;
  S() = TimeState{};
  S().fixedDeltaTime = fixedStep;
}

}  // namespace platform
