#pragma once
// EngineHarness: the engine booted headless for tests. A temporary persistent data
// folder, a fixed frame time of 1/60 s, a virtual real-time clock that drives the
// timer service (so timed waits are exact and nothing sleeps), captured log lines,
// and injected pointer events. One harness at a time; its destructor tears the
// engine down (scenes, hooks it added, preferences) so tests stay independent.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/log.h"

namespace platform::async {
class VirtualTimerService;
}

namespace platform::testing {

struct HarnessOptions {
  double frameTime = 1.0 / 60.0;
  // An empty loaded scene "Test" made active, so objects can be created at once.
  bool createScene = true;
  bool echoLog = false;  // also print log lines to stderr
  // Before each frame, wait (up to 10 s) for the thread pool's work to finish, so
  // that work handed to the pool lands in the same frame however loaded the machine
  // is. For tests whose pool work never waits for the main thread.
  bool settlePoolEachFrame = false;
};

class EngineHarness {
 public:
  explicit EngineHarness(HarnessOptions options = {});
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of frame time have passed.
  void StepSeconds(double seconds);
  // Steps until the predicate holds (checked before each frame); false if it never did.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600);

  double now() const { return now_; }  // the virtual real time
  int frames() const { return frames_; }
  async::VirtualTimerService& timers() { return *timers_; }
  const std::filesystem::path& dataPath() const { return dataPath_; }

  std::vector<LogEntry> logs() const;  // a copy: pool threads may log meanwhile
  std::vector<std::string> LogTexts(LogLevel level) const;
  bool HasLog(const std::string& text) const;
  bool HasLogContaining(const std::string& part) const;
  size_t CountLog(const std::string& text) const;
  void ClearLogs();

  // Pointer events at screen points, raised in the next frame's Input phase.
  void PointerDown(glm::vec2 position);
  void PointerMove(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  // Down, one frame, up.
  void Tap(glm::vec2 position);

 private:
  HarnessOptions options_;
  double now_ = 0.0;
  int frames_ = 0;
  std::shared_ptr<async::VirtualTimerService> timers_;
  std::filesystem::path dataPath_;
  mutable std::mutex logMutex_;
  std::vector<LogEntry> logs_;
  int sink_ = 0;
  int inputHook_ = 0;
};

}  // namespace platform::testing
