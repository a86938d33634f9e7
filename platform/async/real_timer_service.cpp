#include "platform/async/real_timer_service.h"

#include <cmath>
#include <vector>

#include "platform/async/thread_pool.h"

namespace platform::async {
namespace {

// Delays beyond this are "never" for the clock (and keep the time-point
// arithmetic clear of overflow): about three centuries.
constexpr double kNeverSeconds = 1e10;

}  // namespace

RealTimerService::RealTimerService(ThreadPool* pool)
    : pool_(pool ? pool : &ThreadPool::Instance()), epoch_(Clock::now()), thread_([this] { Run(); }) {}

RealTimerService::~RealTimerService() { Shutdown(); }

TimerId RealTimerService::Schedule(double seconds, std::function<void()> callback) {
  if (!(seconds > 0)) seconds = 0;
  Clock::time_point due = seconds >= kNeverSeconds
                              ? Clock::time_point::max()
                              : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::unique_lock lock(mutex_);
  if (stopping_) {
    lock.unlock();
    return 0;  // `callback` is destroyed unrun
  }
  TimerId id = nextId_++;
  bool earliest = timers_.empty() || Key{due, id} < timers_.begin()->first;
  timers_.emplace(Key{due, id}, std::move(callback));
  dueById_.emplace(id, due);
  if (earliest) wake_.notify_one();
  return id;
}

bool RealTimerService::Cancel(TimerId id) {
  std::function<void()> removed;
  std::lock_guard lock(mutex_);
  auto found = dueById_.find(id);
  if (found == dueById_.end()) return false;
  auto node = timers_.find(Key{found->second, id});
  removed = std::move(node->second);
  timers_.erase(node);
  dueById_.erase(found);
  return true;
}

double RealTimerService::Now() const { return std::chrono::duration<double>(Clock::now() - epoch_).count(); }

void RealTimerService::Shutdown() {
  std::map<Key, std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(timers_);
    dueById_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void RealTimerService::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (timers_.empty() || timers_.begin()->first.first == Clock::time_point::max()) {
      wake_.wait(lock);
      continue;
    }
    auto due = timers_.begin()->first.first;
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::vector<std::function<void()>> fired;
    auto now = Clock::now();
    while (!timers_.empty() && timers_.begin()->first.first <= now) {
      auto node = timers_.extract(timers_.begin());
      dueById_.erase(node.key().second);
      fired.push_back(std::move(node.mapped()));
    }
    lock.unlock();
    for (auto& callback : fired) pool_->Post(std::move(callback));
    lock.lock();
  }
}

}  // namespace platform::async
