#include "platform/async/routine.h"

#include <algorithm>

#include "platform/core/async_operation.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform::async {
namespace {

std::vector<RoutineRunner*>& Runners() {
  static std::vector<RoutineRunner*> runners;
  return runners;
}

// A wait set up during frame N is never over before frame N + 1's Routines phase.
std::function<bool()> AfterThisFrame(std::function<bool()> condition) {
  int frame = Time::frameCount();
  return [frame, condition = std::move(condition)] { return Time::frameCount() > frame && condition(); };
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::done() const { return !handle_ || handle_.done(); }

bool Routine::Step() {
  if (done()) return true;
  auto& p = handle_.promise();
  if (p.child) {
    if (!p.child->Step()) return false;
    p.child = nullptr;
    p.childStorage = Routine();  // it has ended: its frame can go
  } else if (p.ready) {
    if (!p.ready()) return false;
  }
  // Something earlier in this step (a nested routine that ended) stopped the host.
  if (p.stopRequested()) return false;
  p.ready = nullptr;
  p.started = true;
  handle_.resume();
  return done();
}

bool ChildAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
  auto& outer = parent.promise();
  auto& inner = child->handle_.promise();
  inner.stopped = outer.stopped;
  // Nested routines start at once, like the outer one; one that ends at once does not
  // hold up the outer one, unless it stopped it.
  if (!inner.started) child->Step();
  if (child->done() && !outer.stopRequested()) return false;
  outer.child = child;
  return true;
}

void Routine::promise_type::unhandled_exception() noexcept { Debug::LogException(std::current_exception()); }

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  ready = AfterThisFrame([] { return true; });
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
  double end = Time::timeAsDouble() + wait.seconds;
  ready = AfterThisFrame([end] { return Time::timeAsDouble() >= end; });
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  double end = Time::realtimeSinceStartupAsDouble() + wait.seconds;
  ready = AfterThisFrame([end] { return Time::realtimeSinceStartupAsDouble() >= end; });
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
  ready = AfterThisFrame(std::move(wait.condition));
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
  ready = AfterThisFrame([c = std::move(wait.condition)] { return !c(); });
  return {};
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
  ready = AfterThisFrame([operation] { return !operation || operation->isDone(); });
  return {};
}

ChildAwaiter Routine::promise_type::await_transform(Routine&& routine) {
  childStorage = std::move(routine);
  return ChildAwaiter{&childStorage};
}

RoutineRunner::RoutineRunner(Component* host) : host_(host) { Runners().push_back(this); }

RoutineRunner::~RoutineRunner() { std::erase(Runners(), this); }

Routine* RoutineRunner::Start(Routine routine) {
  if (!routine.valid()) return nullptr;
  slots_.push_back(std::make_unique<Slot>(Slot{std::move(routine)}));
  Slot* slot = slots_.back().get();
  slot->routine.handle_.promise().stopped = &slot->stopped;
  ++stepping_;
  slot->routine.Step();  // to the first wait
  --stepping_;
  bool finished = slot->routine.done() || slot->stopped;
  Routine* handle = &slot->routine;
  if (finished) {
    slot->stopped = true;
    Sweep();
    return nullptr;
  }
  return handle;
}

void RoutineRunner::Stop(Routine* routine) {
  for (auto& slot : slots_)
    if (&slot->routine == routine) slot->stopped = true;
  Sweep();
}

void RoutineRunner::StopAll() {
  for (auto& slot : slots_) slot->stopped = true;
  Sweep();
}

size_t RoutineRunner::count() const {
  return std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return !s->stopped; });
}

void RoutineRunner::Sweep() {
  // Never destroy a coroutine frame while one of ours is executing.
  if (stepping_ > 0) return;
  std::erase_if(slots_, [](auto& s) { return s->stopped || s->routine.done(); });
}

void RoutineRunner::Step() {
  ++stepping_;
  size_t count = slots_.size();  // routines started during this step wait for the next frame
  for (size_t i = 0; i < count && i < slots_.size(); ++i) {
    Slot* slot = slots_[i].get();
    if (slot->stopped) continue;
    if (slot->routine.Step()) slot->stopped = true;
  }
  --stepping_;
  Sweep();
}

void RoutineRunner::StepAll() {
  auto runners = Runners();
  for (RoutineRunner* runner : runners) {
    if (std::find(Runners().begin(), Runners().end(), runner) == Runners().end()) continue;
    // Keep the host alive while its routines run: a routine may destroy its own object.
    std::shared_ptr<Object> keepAlive;
    if (runner->host_) {
      keepAlive = runner->host_->weak_from_this().lock();
      if (!keepAlive || runner->host_->destroyed()) continue;
    }
    runner->Step();
  }
}

}  // namespace platform::async
