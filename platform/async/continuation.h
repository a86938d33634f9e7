#pragma once
// Continuation: what runs when something a coroutine waits for is done.
//
// A suspended coroutine frame has exactly one owner: the thing it is registered
// with (a task's waiter list, a posted queue item, a timer callback). That owner
// holds a Continuation. Running it resumes the frame once; dropping it without
// running it destroys the frame, so a coroutine waiting on something that can no
// longer happen (a completion source nobody can complete, a timer that was
// cancelled, a queue that was thrown away) runs its locals' destructors instead
// of leaking. We rejected "the task handle owns the frame": a fire-and-forget
// coroutine drops its handle at once and must still run to its end.
//
// That ownership is taken only of frames whose promise type says it may be
// (derives from FrameOwnedWhileSuspended, as Task's promise does). Any other
// coroutine awaiting our awaitables (a frame-stepped routine, say) has an owner
// of its own: it is resumed, never destroyed, and that owner must not destroy it
// while it is registered somewhere.
//
// Custom awaitables that keep a std::coroutine_handle should keep it in a
// Continuation (made with For) for the same reasons.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::async {

// Base of promise types whose suspended frames belong to what they wait for.
struct FrameOwnedWhileSuspended {};

class Continuation {
 public:
  Continuation() = default;
  // Owning: destroying the Continuation unrun destroys the frame.
  explicit Continuation(std::coroutine_handle<> frame) noexcept : frame_(frame), owned_(true) {}
  explicit Continuation(std::function<void()> callback) : callback_(std::move(callback)) {}

  // Owning or not, as the frame's promise type says (see above).
  template <class Promise>
  static Continuation For(std::coroutine_handle<Promise> frame) noexcept {
    Continuation continuation;
    continuation.frame_ = frame;
    if constexpr (!std::is_void_v<Promise>) continuation.owned_ = std::is_base_of_v<FrameOwnedWhileSuspended, Promise>;
    return continuation;
  }

  Continuation(Continuation&& other) noexcept
      : frame_(std::exchange(other.frame_, {})),
        owned_(std::exchange(other.owned_, false)),
        callback_(std::exchange(other.callback_, nullptr)) {}
  Continuation& operator=(Continuation&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
      owned_ = std::exchange(other.owned_, false);
      callback_ = std::exchange(other.callback_, nullptr);
    }
    return *this;
  }
  Continuation(const Continuation&) = delete;
  Continuation& operator=(const Continuation&) = delete;
  ~Continuation() { Reset(); }

  explicit operator bool() const noexcept { return frame_ || callback_; }

  // Resumes the frame (or calls the callback) once; afterwards this is empty.
  void operator()() {
    if (auto frame = std::exchange(frame_, {})) {
      frame.resume();
    } else if (callback_) {
      auto callback = std::exchange(callback_, nullptr);
      callback();
    }
  }

  // Drops the continuation without running it: an owned frame is destroyed.
  void Reset() noexcept {
    if (auto frame = std::exchange(frame_, {}); frame && std::exchange(owned_, false)) frame.destroy();
    callback_ = nullptr;
  }

  // Lets go of the frame without resuming or destroying it.
  void Release() noexcept {
    frame_ = {};
    owned_ = false;
    callback_ = nullptr;
  }

  // A copyable callable for queues of std::function. Copies share the one
  // continuation: the first call runs it, later calls do nothing; the frame is
  // destroyed when the last copy goes away unrun.
  std::function<void()> ToFunction() && {
    return [shared = std::make_shared<Continuation>(std::move(*this))] { (*shared)(); };
  }

 private:
  std::coroutine_handle<> frame_;
  bool owned_ = false;
  std::function<void()> callback_;
};

}  // namespace platform::async
