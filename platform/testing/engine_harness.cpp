/*
 * Runs the engine without a display under a virtual clock, so tests decide when each frame
 * happens. Construction points global services at a fresh data folder, a log sink and virtual
 * timers; destruction tears the engine down and resets them. Step is the one place where time
 * moves: the other stepping helpers go through it, and injected pointer events are dispatched by
 * an Input phase hook during its frames.
 */
#include "platform/testing/engine_harness.h"

#include <unistd.h>
#include <atomic>

#include "platform/async/synchronization_context.h"
#include "platform/async/thread_pool.h"
#include "platform/async/timer_service.h"
#include "platform/async/virtual_timer_service.h"
#include "platform/core/application.h"
#include "platform/core/engine_teardown.h"
#include "platform/core/frame_loop.h"
#include "platform/core/paths.h"
#include "platform/core/player_prefs.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/display_metrics.h"
#include "platform/ui/quality_settings.h"

namespace platform::testing {
namespace {

std::filesystem::path MakeTempDataFolder() {
  static std::atomic<int> counter{0};
  // Process id and counter keep parallel processes and successive harnesses apart; the removal
  // clears what an earlier process with the same id may have left.
  auto base = std::filesystem::temp_directory_path() /
              ("vantrels-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}

}  // namespace

EngineHarness::EngineHarness(HarnessOptions options) : options_(options) {
  dataPath_ = MakeTempDataFolder();
  SetPersistentDataPath(dataPath_);
  PlayerPrefs::Reload();
  Debug::SetStderrEnabled(options_.echoLog);
  // The sink captures this harness, so it must be removed before the harness is gone. The lock
  // lets entries arrive from other threads while a test reads them.
  sink_ = Debug::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(logMutex_);
    logs_.push_back(e);
  });
  async::MainThread::SetMainThread();
  // The harness keeps its own pointer to the timer service so that Step can advance it.
  timers_ = std::make_shared<async::VirtualTimerService>(0.0);
  async::TimerService::Set(timers_);
  Time::Reset();
  Application::Reset();
  Application::SetPlaying(true);
  FrameLoop::SetHeadless(true);
  inputHook_ = FrameLoop::AddHook(
      FramePhase::Input, [] { input::PointerInput::Dispatch(); }, -1000);
  if (options_.createScene) {
    // The "Test" scene stands for the first scene of a run.
    SceneManager::CreateScene("Test");
    RunAfterFirstSceneLoadHooks();
  }
}

EngineHarness::~EngineHarness() {
  SceneManager::Reset();
  RunEngineShutdownHooks();
  TearDownEngine();
  async::MainThread::Drain();
  FrameLoop::RemoveHook(inputHook_);
  input::PointerInput::Reset();
  ui::DisplayMetrics::Reset();
  ui::QualitySettings::Reset();
  async::TimerService::Set(nullptr);
  Application::Reset();
  Time::Reset();
  // Removed after the teardown above, so messages logged during shutdown still reach a live sink.
  Debug::RemoveSink(sink_);
  Debug::SetStderrEnabled(true);
  std::error_code ec;
  // The error code form keeps a failed delete from throwing out of the destructor.
  std::filesystem::remove_all(dataPath_, ec);
}

void EngineHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Waiting up to ten seconds for background work lets its results be ready before the frame,
    // rather than depend on thread timing.
    if (options_.settlePoolEachFrame) async::ThreadPool::Instance().WaitIdle(std::chrono::seconds(10));
    now_ += options_.frameTime;
    // Timers reach the frame's time before the frame runs, so both see the same clock.
    timers_->AdvanceTo(now_);
    FrameLoop::RunFrame(options_.frameTime, now_);
    ++frames_;
  }
}

void EngineHarness::StepSeconds(double seconds) {
  // Ten double additions of 0.1 give 0.9999999999999999; without the small margin, one second
  // would take an eleventh frame. Partial frames round up: 0.25 seconds at 0.1 per frame runs
  // three. The frame time must be positive for the loop to end.
  double end = now_ + seconds - 1e-9;
  while (now_ < end) Step();
}

bool EngineHarness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step();
  }
  // Checked once more so that the last frame's effect counts; a predicate true from the start
  // costs no frame.
  return predicate();
}

std::vector<LogEntry> EngineHarness::logs() const {
  std::lock_guard lock(logMutex_);
  // Returns a copy made under the lock, so the searches below can loop over it while new entries
  // arrive.
  return logs_;
}

void EngineHarness::ClearLogs() {
  std::lock_guard lock(logMutex_);
  logs_.clear();
}

std::vector<std::string> EngineHarness::LogTexts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& e : logs())
    if (e.level == level) out.push_back(e.text);
  return out;
}

bool EngineHarness::HasLog(const std::string& text) const { return CountLog(text) > 0; }

bool EngineHarness::HasLogContaining(const std::string& part) const {
  for (auto& e : logs())
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

size_t EngineHarness::CountLog(const std::string& text) const {
  size_t n = 0;
  for (auto& e : logs())
    if (e.text == text) ++n;
  return n;
}

void EngineHarness::PointerDown(glm::vec2 p) { input::PointerInput::Inject({input::PointerPhase::Down, p}); }
void EngineHarness::PointerMove(glm::vec2 p) { input::PointerInput::Inject({input::PointerPhase::Move, p}); }
void EngineHarness::PointerUp(glm::vec2 p) { input::PointerInput::Inject({input::PointerPhase::Up, p}); }

// The frame between press and release makes them land in different frames. No frame follows the
// release, so the caller steps again to have it dispatched.
void EngineHarness::Tap(glm::vec2 p) {
  PointerDown(p);
  Step();
  PointerUp(p);
}

}  // namespace platform::testing
