#pragma once
// The delivery routine shared by the sphere and cast queries: records reach the
// callback as an imagined wave front reaches them.
//
// Frame by frame: when nothing is pending, complete with the delivered list; else hand
// out, in query order, every pending record whose delay is strictly less than the
// time elapsed, then wait a frame and add its delta time. So nothing arrives in the
// query's frame (not even delay 0), and the task completes one frame after the last
// delivery, or within the query call when nothing was located.
//
// A routine that cannot start or is stopped (its object inactive or destroyed) would
// leave the task pending for ever and hang the weapon or missile awaiting it; the task
// then completes with what was delivered so far (at the start of the next frame when
// the routine was stopped, so the awaiting code never runs inside the routine sweep).
// A callback that throws is logged and delivery goes on, for the same reason.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "gameplay/weapons_core/locators/locator_result.h"
#include "platform/async/routine.h"
#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/component.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

template <class T>
using LocatedCallback = std::function<void(const LocatorResult<T>&)>;

template <class T>
using LocatedTask = platform::async::Task<std::vector<LocatorResult<T>>>;

namespace delivery_detail {

template <class T>
struct Pending {
  LocatorResult<T> record;
  float delay = 0.0f;
};

template <class T>
struct State {
  platform::async::TaskCompletionSource<std::vector<LocatorResult<T>>> completion;
  std::vector<LocatorResult<T>> delivered;
  bool done = false;

  void Complete() {
    if (done) return;
    done = true;
    completion.TrySetResult(delivered);
  }
};

template <class T>
struct CompleteWhenStopped {
  std::shared_ptr<State<T>> state;
  ~CompleteWhenStopped() {
    if (state->done) return;
    auto s = state;
    platform::FrameLoop::RunNextFrame([s] { s->Complete(); });
  }
};

template <class T>
platform::async::Routine Deliver(std::vector<Pending<T>> pending, LocatedCallback<T> callback,
                                 std::shared_ptr<State<T>> state) {
  CompleteWhenStopped<T> guard{state};
  float elapsed = 0.0f;
  while (true) {
    if (pending.empty()) {
      state->Complete();
      co_return;
    }
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->delay < elapsed) {
        state->delivered.push_back(it->record);
        if (callback) platform::RunLoggingErrors([&] { callback(it->record); });
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    co_await platform::async::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
}

}  // namespace delivery_detail

// The delay of a record at `distance` for a front crossing `range` in `duration`
// seconds: 0 at or below the tolerance, and 0 for a front that does not move (a zero
// range would otherwise give an infinite or NaN delay, and a record never delivered).
inline float FrontDelay(float distance, float range, float duration, float tolerance) {
  if (duration <= tolerance) return 0.0f;
  float speed = range / duration;
  if (!(speed > 0.0f) || !std::isfinite(speed)) return 0.0f;
  return distance / speed;
}

// Starts the delivery on `host` (when `start` allows) and returns the query's task.
template <class T>
LocatedTask<T> StartDelivery(platform::Component& host, std::vector<delivery_detail::Pending<T>> pending,
                             LocatedCallback<T> callback, bool start) {
  auto state = std::make_shared<delivery_detail::State<T>>();
  auto task = state->completion.Task();
  platform::async::Routine* routine = nullptr;
  if (start) routine = host.StartCoroutine(delivery_detail::Deliver<T>(std::move(pending), std::move(callback), state));
  // Not started, or refused (an inactive object): nothing will ever be delivered.
  if (!routine && !state->done) state->Complete();
  return task;
}

}  // namespace NorwickGames::Vantrels::Weapons::Locators
