#pragma once
// Recording fakes for the state-machine tests: rules that count how often they are
// asked, and states and transitions that write each step to one shared log, with
// whether their object was active at that moment. Any step can be held open (a
// pending task finished by the test) or made to throw.
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/toolkit/state_machine/any_state_transition.h"
#include "gameplay/toolkit/state_machine/from_to_transition.h"
#include "gameplay/toolkit/state_machine/rule.h"
#include "gameplay/toolkit/state_machine/state.h"
#include "gameplay/toolkit/state_machine/state_machine.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/game_object.h"

namespace sm_test {

namespace sm = NorwickGames::Quenby::StateMachine;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using Log = std::vector<std::string>;

template <class T>
platform::Ref<T> RefTo(T* object) {
  return platform::Ref<T>::FromThis(object);
}

class CountingRule : public sm::Rule {
 public:
  bool answer = true;
  int asked = 0;
  bool IsValid() override {
    ++asked;
    return answer;
  }
};

// A step of a fake: logged, then thrown or held open as the test asked.
struct Step {
  bool hold = false;
  bool fail = false;
  TaskCompletionSource<void> done;
  void Finish() { done.TrySetResult(); }
};

inline Task<void> Play(Step& step, Log* log, std::string entry) {
  if (log) log->push_back(std::move(entry));
  if (step.fail) throw std::runtime_error(log && !log->empty() ? log->back() + " failed" : "failed");
  if (step.hold) co_await step.done.Task();
}

class FakeState : public sm::State {
 public:
  Log* log = nullptr;
  Step enter, exit;

  Task<void> Enter() override { return Play(enter, log, Entry("Enter")); }
  Task<void> Exit() override { return Play(exit, log, Entry("Exit")); }
  void OnEnable() override {
    if (log) log->push_back(gameObject()->name() + " shown");
  }
  void OnDisable() override {
    if (log) log->push_back(gameObject()->name() + " hidden");
  }
  void Complete(bool completed) { SetIsCompleted(completed); }

 private:
  std::string Entry(const char* step) const {
    return gameObject()->name() + "." + step + (gameObject()->activeInHierarchy() ? "" : " while hidden");
  }
};

template <class Base>
class RecordingTransition : public Base {
 public:
  Log* log = nullptr;
  Step pre, sequential, parallel;

 protected:
  Task<void> PerformPreTransitionView() override { return Play(pre, log, "pre view"); }
  Task<void> PerformSequentialTransitionView() override { return Play(sequential, log, "sequential view"); }
  Task<void> PerformParallelTransitionView() override { return Play(parallel, log, "parallel view"); }
};

using AnyTransition = RecordingTransition<sm::AnyStateTransition>;
using FromTo = RecordingTransition<sm::FromToTransition>;

// The machine keeps its current state to itself; tests look through a subclass.
class ObservedMachine : public sm::StateMachine {
 public:
  using sm::StateMachine::CurrentState;
  using sm::StateMachine::IsTransitionLocked;
};

}  // namespace sm_test
