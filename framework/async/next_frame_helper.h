#pragma once
// NextFrameHelper: the next-frame pump. A hidden object that survives scene changes
// runs, once per frame, every queued job that was enqueued in an earlier frame, in
// enqueue order. Jobs enqueued while it runs wait for the next frame. It is the
// game's queue, which lives and dies with its pump object; code in platform/ that
// needs a next-frame call uses FrameLoop::RunNextFrame, which has no such object.
#include <deque>
#include <functional>

#include "platform/core/component.h"

class NextFrameHelper : public platform::Component {
 public:
  // Creates the pump object (once per run, after the first scene has loaded).
  static void Initialize();
  static void Enqueue(std::function<void()> action);
  static size_t pendingCount();

  void Update() override;

  // Drops the queue and the pump (end of a run).
  static void Shutdown();

 private:
  struct Job {
    int frame;
    std::function<void()> action;
  };
  static std::deque<Job>& Queue();
};
