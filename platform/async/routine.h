#pragma once
// Routine: the frame-stepped coroutine of a component (the engine's coroutines).
// Started with Component::StartCoroutine, it runs at once up to its first wait, then
// is stepped once per frame in the Routines phase by its host. It stops when the
// host's object is deactivated or the host is destroyed (disabling the component
// alone does not stop it, as in the engine).
//
//   async::Routine Blink() {
//     co_await async::NextFrame{};
//     co_await async::WaitForSeconds{0.5f};          // game time
//     co_await async::WaitUntil{[&] { return ready; }};
//     co_await SceneManager::LoadSceneAsync("Game"); // until the operation is done
//     co_await Other();                              // a nested routine, to its end
//     co_yield Other();                              // the same
//   }
//
// A nested routine runs at once up to its first wait, like an outer one, and is then
// stepped by the routine awaiting it; the outer one goes on in the step the nested one
// ends in. Stopping the outer one (or its host) destroys both. Only a fresh routine can
// be awaited (a temporary or std::move of a local): a routine already handed to
// StartCoroutine belongs to its host, which steps it and frees it when it ends.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class AsyncOperation;
class Component;
}  // namespace platform

namespace platform::async {

struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const;
  // Advances the routine if what it waits for is ready; true once it has finished.
  bool Step();

 private:
  friend class RoutineRunner;
  friend struct ChildAwaiter;
  Handle handle_;
};

// What awaiting a nested routine suspends on. A separate small value rather than the
// Routine itself: a coroutine may copy the awaiter it is given, and a Routine owns a
// coroutine frame, so it cannot be copied.
struct ChildAwaiter {
  Routine* child;
  bool await_ready() const noexcept { return child->done(); }
  bool await_suspend(std::coroutine_handle<Routine::promise_type> parent);
  void await_resume() const noexcept {}
};

struct Routine::promise_type {
  std::function<bool()> ready;  // what the routine waits for; empty: nothing
  Routine* child = nullptr;     // the nested routine being awaited
  Routine childStorage;
  // The stop flag of the host's slot running the outermost routine, shared by every
  // nested one, so nothing resumes once something in the step has stopped it.
  const bool* stopped = nullptr;
  bool started = false;

  bool stopRequested() const { return stopped && *stopped; }

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(WaitForSeconds wait);
  std::suspend_always await_transform(WaitForSecondsRealtime wait);
  std::suspend_always await_transform(WaitUntil wait);
  std::suspend_always await_transform(WaitWhile wait);
  std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation);
  ChildAwaiter await_transform(Routine&& routine);
  ChildAwaiter yield_value(Routine&& routine) { return await_transform(std::move(routine)); }
  // A named routine may already belong to a host (a dangling handle once it ends).
  ChildAwaiter await_transform(Routine& routine) = delete;
};

// The routines of one host, stepped in start order.
class RoutineRunner {
 public:
  explicit RoutineRunner(Component* host = nullptr);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine up to its first wait; returns its handle (null when it already ended).
  Routine* Start(Routine routine);
  void Stop(Routine* routine);
  void StopAll();
  size_t count() const;
  void Step();

  // Every runner, in creation order (the frame loop's Routines phase).
  static void StepAll();

 private:
  struct Slot {
    Routine routine;
    bool stopped = false;
  };
  void Sweep();

  Component* host_;
  std::vector<std::unique_ptr<Slot>> slots_;
  int stepping_ = 0;
};

}  // namespace platform::async
