#pragma once
// DelayRealtime: a task that completes after `seconds` of real time, measured by
// the installed timer service (TimerService::Current()).
//
// The task completes on the synchronization context that was current on the
// calling thread when DelayRealtime was called (in `co_await DelayRealtime(s)`,
// the awaiting one): the timer posts the completion there, so an awaiter on the
// main thread resumes when the main context is next drained. With no context
// (a pool thread), it completes on the thread that fires the timer.
//
// Any delay, zero and negative included, goes through a timer and that post: the
// task is never completed inside this call. Whether a zero wait should mean
// "next frame" instead is for the caller to decide. The delay is not rounded.
#include "platform/async/task.h"

namespace platform::async {

Task<void> DelayRealtime(double seconds);

}  // namespace platform::async
