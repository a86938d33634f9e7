// Costs of the task machinery on the paths the game takes most: a chain of
// operations that finish at once, a completion that resumes a waiting
// coroutine, and a post drained by the main thread.
#include <benchmark/benchmark.h>

#include "platform/async/synchronization_context.h"
#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"

using namespace platform::async;

namespace {

Task<int> Finished(int value) { co_return value; }

Task<int> Chain(int depth) {
  if (depth == 0) co_return co_await Finished(0);
  co_return 1 + co_await Chain(depth - 1);
}

// A chain of ten coroutines that all finish at once; reported per coroutine.
void BM_FinishedChain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Chain(9).Result());
  state.SetItemsProcessed(state.iterations() * 11);
}
BENCHMARK(BM_FinishedChain);

Task<int> AwaitSource(Task<int> task) { co_return co_await task; }

// A coroutine suspends on a completion source and is resumed inline by it.
void BM_CompleteAWaiter(benchmark::State& state) {
  MainThread::SetMainThread();
  for (auto _ : state) {
    TaskCompletionSource<int> source;
    Task<int> waiter = AwaitSource(source.Task());
    source.SetResult(1);
    benchmark::DoNotOptimize(waiter.Result());
  }
}
BENCHMARK(BM_CompleteAWaiter);

// Posting to the main context and draining it, per item.
void BM_PostAndDrain(benchmark::State& state) {
  MainThread::SetMainThread();
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) MainThread::Context().Post([&ran] { ++ran; });
    MainThread::Drain();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PostAndDrain);

}  // namespace
