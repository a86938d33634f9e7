#include "platform/async/delay.h"

#include "platform/async/synchronization_context.h"
#include "platform/async/task_completion_source.h"
#include "platform/async/timer_service.h"

namespace platform::async {

Task<void> DelayRealtime(double seconds) {
  SynchronizationContext* context = SynchronizationContext::Current();
  TaskCompletionSource<void> done;
  // The timer's callback holds the only producer: a timer that is dropped
  // unfired (a service shut down or destroyed) abandons the task, destroying the
  // frames that wait on it rather than leaking them.
  TimerService::Current()->Schedule(seconds, [done, context]() mutable {
    if (context) {
      context->Post([done]() mutable { done.TrySetResult(); });
    } else {
      done.TrySetResult();
    }
  });
  return done.Task();
}

}  // namespace platform::async
