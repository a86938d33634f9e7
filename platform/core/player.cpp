/*
 * Sets up the data folder, log, main thread and timers, opens a window when one is wanted, then
 * starts loading the first scene and steps frames until a quit, a limit or a failed load. The
 * scene load is only polled from the loop, so frames already run while it is pending. Leaving the
 * loop by break leads into one shut-down sequence whose order matters.
 */
#include "platform/core/player.h"

#include <chrono>
#include <thread>

#include "platform/async/real_timer_service.h"
#include "platform/async/synchronization_context.h"
#include "platform/async/timer_service.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/player_prefs.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/scene_manager.h"
#include "platform/input/pointer_input.h"
#include "platform/render/graphics.h"
#include "platform/render/window.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int RunPlayer(const PlayerOptions& options) {
  // Must come before the log file is set, because PersistentDataPath() decides where Player.log
  // goes.
  if (options.dataDir) SetPersistentDataPath(*options.dataDir);
  Debug::SetLogFile(PersistentDataPath() / "Player.log");
  async::MainThread::SetMainThread();
  async::TimerService::Set(std::make_shared<async::RealTimerService>());
  Application::SetPlaying(true);

  if (!SceneManager::SceneExists(options.firstScene)) {
    Debug::LogError("The first scene \"" + options.firstScene + "\" is missing from " +
                    (ResourcesPath() / "Scenes").string());
    return 2;
  }

  std::unique_ptr<render::Window> window;
  // A screenshot opens an offscreen window even when headless is also set.
  if (!options.headless || options.screenshot) {
    render::WindowOptions windowOptions;
    windowOptions.offscreen = options.screenshot.has_value();
    std::string error;
    window = render::Window::Open(windowOptions, &error);
    if (window && !render::Graphics::Start(*window, &error)) window.reset();
    if (!window) {
      // Falling back to headless would hide the failure behind an empty run.
      Debug::LogError(std::string(windowOptions.offscreen ? "No offscreen GL context: " : "No window: ") + error +
                      (windowOptions.offscreen
                           ? ". Try --headless, or install Mesa (libgl1-mesa-dri, libegl-mesa0)."
                           : ". Try --headless, or --screenshot FILE to render without a display."));
      async::TimerService::Set(nullptr);
      Debug::SetLogFile({});
      return 3;
    }
  }
  FrameLoop::SetHeadless(!window);
  int inputHook = FrameLoop::AddHook(
      FramePhase::Input, [] { input::PointerInput::Dispatch(); }, -1000);

  auto firstLoad = SceneManager::LoadSceneAsync(options.firstScene, LoadSceneMode::Single);
  auto start = Clock::now();
  auto last = start;
  long frames = 0;
  int exitCode = 0;
  while (true) {
    if (window && !window->PumpEvents()) Application::Quit(0);
    auto now = Clock::now();
    // The first frame has no predecessor and gets a nominal 1/60 s. Later deltas run from frame
    // start to frame start, so they include the sleep.
    double delta = frames == 0 ? 1.0 / 60.0 : Seconds(now - last);
    last = now;
    FrameLoop::RunFrame(delta, Seconds(now - start));
    ++frames;
    // Both limits are tested after the frame has run, so even frames = 0 or seconds = 0 gives one
    // frame.
    const bool lastFrame = (options.frames && frames >= *options.frames) ||
                           (options.seconds && Seconds(Clock::now() - start) >= *options.seconds);
    if (lastFrame && options.screenshot && !render::Graphics::Screenshot(options.screenshot->string())) exitCode = 3;
    if (window) window->Present();
    // Dropping the handle once the load succeeds ends this check for later frames.
    if (firstLoad && firstLoad->isDone()) {
      if (firstLoad->failed()) {
        Debug::LogError("The first scene \"" + options.firstScene + "\" could not be loaded.");
        exitCode = 2;
        break;
      }
      firstLoad.reset();
    }
    if (Application::quitRequested()) {
      exitCode = Application::exitCode();
      break;
    }
    if (lastFrame) break;
    // Offscreen nothing is shown: frames run as fast as they draw.
    if (options.screenshot) continue;
    int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    // The deadline counts from the frame's start: at 60 frames per second, 5 ms of work leaves
    // about 11.7 ms to sleep. A frame that overran does not sleep at all.
    auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    std::this_thread::sleep_until(frameEnd);
  }
  Application::NotifyQuitting();
  PlayerPrefs::Save();  // as the engine does on quit
  SceneManager::Reset();
  RunEngineShutdownHooks();
  Engine::FlushDestroys();
  async::MainThread::Drain();
  FrameLoop::RemoveHook(inputHook);
  async::TimerService::Set(nullptr);
  // Graphics was started on this window, so it stops before the window goes. The log file is
  // detached last, so that errors logged during shut-down can still reach it.
  render::Graphics::Stop();
  window.reset();
  Debug::SetLogFile({});
  return exitCode;
}

}  // namespace platform
