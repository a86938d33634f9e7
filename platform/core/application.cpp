/*
 * Holds the process-wide application state behind static accessors. Settings and the quit request
 * are only stored here, for other code to read, while the Notify calls forward to events that
 * listeners subscribe to. Build kind and platform come from compile-time strings unless an
 * override is set, and Reset puts everything back to its defaults.
 */
#include "platform/core/application.h"

#include <optional>

namespace platform {
namespace {

struct AppState {
  int targetFrameRate = -1;
  bool runInBackground = false;
  bool playing = false;
  bool focused = true;
  bool quitRequested = false;
  int exitCode = 0;
  // Kind and platform are overridden as a pair; while this is empty the compiled values apply.
  std::optional<std::pair<BuildKind, RuntimePlatform>> buildOverride;
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
  Event<> quitting;
};

// A function-local static is built on first use, so code running during static initialisation can
// already call in.
AppState& S() {
  static AppState state;
  return state;
}

constexpr BuildKind CompiledBuildKind() {
  // Every string other than "Release" counts as Debug.
  return std::string_view(VANTRELS_BUILD_KIND) == "Release" ? BuildKind::Release : BuildKind::Debug;
}

constexpr RuntimePlatform CompiledPlatform() {
  std::string_view p(VANTRELS_PLATFORM);
  if (p == "Editor") return RuntimePlatform::Editor;
  if (p == "IOS") return RuntimePlatform::IOS;
  // Android is also the fallback for a name that matches neither case above.
  return RuntimePlatform::Android;
}

}  // namespace

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int rate) { S().targetFrameRate = rate; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool run) { S().runInBackground = run; }
std::string Application::version() { return VANTRELS_VERSION; }
bool Application::isPlaying() { return S().playing; }
bool Application::isFocused() { return S().focused; }

BuildKind Application::buildKind() { return S().buildOverride ? S().buildOverride->first : CompiledBuildKind(); }
RuntimePlatform Application::platform() { return S().buildOverride ? S().buildOverride->second : CompiledPlatform(); }
void Application::OverrideBuild(BuildKind kind, RuntimePlatform platform) { S().buildOverride = {{kind, platform}}; }
void Application::ClearBuildOverride() { S().buildOverride.reset(); }

// Stops nothing by itself. A second call before Reset replaces the exit code.
void Application::Quit(int exitCode) {
  S().quitRequested = true;
  S().exitCode = exitCode;
}
bool Application::quitRequested() { return S().quitRequested; }
int Application::exitCode() { return S().exitCode; }

Event<bool>& Application::focusChanged() { return S().focusChanged; }
Event<bool>& Application::pauseChanged() { return S().pauseChanged; }
Event<>& Application::quitting() { return S().quitting; }

void Application::SetPlaying(bool playing) { S().playing = playing; }
void Application::NotifyFocus(bool focused) {
  // Stored before the event fires, so a listener that reads isFocused sees the new value.
  // Listeners are called even when the value has not changed.
  S().focused = focused;
  S().focusChanged.Invoke(focused);
}
// Unlike focus, the paused state is not kept, so it reaches listeners only through the event.
void Application::NotifyPause(bool paused) { S().pauseChanged.Invoke(paused); }
void Application::NotifyQuitting() { S().quitting.Invoke(); }

// Also drops every listener, so code that outlives a reset has to subscribe again.
void Application::Reset() {
  auto& s = S();
  s.targetFrameRate = -1;
  s.runInBackground = false;
  s.playing = false;
  s.focused = true;
  s.quitRequested = false;
  s.exitCode = 0;
  s.buildOverride.reset();
  s.focusChanged.Clear();
  s.pauseChanged.Clear();
  s.quitting.Clear();
}

}  // namespace platform
