#include "platform/async/timer_service.h"

#include <mutex>
#include <utility>

#include "platform/async/real_timer_service.h"

namespace platform::async {
namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<ITimerService> service;
  std::shared_ptr<RealTimerService> defaultService;
};

Installed& State() {
  static Installed* installed = new Installed();  // never destroyed: read from late destructors
  return *installed;
}

}  // namespace

std::shared_ptr<ITimerService> TimerService::Current() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.service) {
    if (!state.defaultService) {
      state.defaultService = std::make_shared<RealTimerService>();
      // The default service's thread stops at exit, before the statics its
      // callbacks might use are gone; the object itself stays valid.
      static struct ShutdownAtExit {
        ~ShutdownAtExit() {
          auto& s = State();
          std::shared_ptr<RealTimerService> service;
          {
            std::lock_guard lock(s.mutex);
            service = s.defaultService;
          }
          if (service) service->Shutdown();
        }
      } shutdownAtExit;
    }
    state.service = state.defaultService;
  }
  return state.service;
}

void TimerService::Set(std::shared_ptr<ITimerService> service) {
  auto& state = State();
  std::shared_ptr<ITimerService> previous;
  {
    std::lock_guard lock(state.mutex);
    previous = std::exchange(state.service, std::move(service));
  }
  // `previous` may be the last reference; it goes outside the lock.
}

}  // namespace platform::async
