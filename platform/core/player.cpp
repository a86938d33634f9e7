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
#include "platform/render/window.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int RunPlayer(const PlayerOptions& options) {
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
  if (!options.headless) {
    window = render::Window::Open(540, 960, "Vantrels");
    if (!window) {
      Debug::LogWarning("No window could be opened; running headless.");
    }
  }
  FrameLoop::SetHeadless(!window);
  int inputHook = FrameLoop::AddHook(FramePhase::Input, [] { input::PointerInput::Dispatch(); }, -1000);

  auto firstLoad = SceneManager::LoadSceneAsync(options.firstScene, LoadSceneMode::Single);
  auto start = Clock::now();
  auto last = start;
  long frames = 0;
  int exitCode = 0;
  while (true) {
    if (window && !window->PumpEvents()) Application::Quit(0);
    auto now = Clock::now();
    double delta = frames == 0 ? 1.0 / 60.0 : Seconds(now - last);
    last = now;
    FrameLoop::RunFrame(delta, Seconds(now - start));
    ++frames;
    if (window) window->Present();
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
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && Seconds(Clock::now() - start) >= *options.seconds) break;
    int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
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
  window.reset();
  Debug::SetLogFile({});
  return exitCode;
}

}  // namespace platform
