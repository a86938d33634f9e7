#pragma once
// Application settings and notifications, and the build constants the module
// filters read (the build kind and the platform come from CMake options).
#include <string>

#include "platform/core/event.h"

namespace platform {

enum class BuildKind { Debug, Release };
enum class RuntimePlatform { Editor, IOS, Android };

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int rate);
  static bool runInBackground();
  static void SetRunInBackground(bool run);
  static std::string version();
  static bool isPlaying();
  static bool isFocused();
  static BuildKind buildKind();
  static RuntimePlatform platform();
  static bool isEditor() { return platform() == RuntimePlatform::Editor; }
  static bool isMobilePlatform() { return platform() != RuntimePlatform::Editor; }
  // For tests: the constants as another build would see them.
  static void OverrideBuild(BuildKind kind, RuntimePlatform platform);
  static void ClearBuildOverride();

  // Asks the loop to stop after the current frame.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();

  static Event<bool>& focusChanged();
  static Event<bool>& pauseChanged();
  static Event<>& quitting();

  // Engine side.
  static void SetPlaying(bool playing);
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);
  static void NotifyQuitting();
  static void Reset();
};

}  // namespace platform
