#pragma once
// Game time as the engine keeps it. Scaled time (deltaTime, time) follows timeScale;
// unscaled time and realtimeSinceStartup do not. Inside FixedUpdate, deltaTime is
// fixedDeltaTime.
namespace platform {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float fixedTime();
  static float maximumDeltaTime();
  static bool inFixedTimeStep();

  // Engine side.
  static void BeginFrame(double realNow, double unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();
};

}  // namespace platform
