// Container and sequence speed: firing a signal whose five commands finish at
// once (target: under 5 us per firing), and Resolve of a single cached binding
// (target: under 100 ns).
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/command.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"

namespace {

// Measures a signal's path from the bus to its commands, and a lookup in the container. The first
// benchmark binds five commands to one empty signal, and all of them add to a counter injected
// from the container, which proves afterwards that they ran. The second resolves one interface
// again and again.
struct Fired {};

struct Counter {
  long runs = 0;
};

// The number has no use inside; it makes five distinct types out of one body, so that five
// separate commands can be bound.
template <int N>
struct Instant : Cadmora::Commands::Command {
  std::shared_ptr<Counter> counter;
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(counter); }
  platform::async::Task<> Execute() override {
    ++counter->runs;
    // An already completed task never suspends, so the timing holds the cost of the sequence and
    // not of waiting.
    return platform::async::Task<>::CompletedTask();
  }
};

struct IService {
  virtual ~IService() = default;
};
struct Service : IService {};

void FireFiveInstantCommands(benchmark::State& state) {
  auto container = platform::di::DiContainer::Create();
  platform::di::SignalBus::Install(*container);
  auto counter = std::make_shared<Counter>();
  container->BindInstance(counter);
  auto bus = container->Resolve<platform::di::SignalBus>();
  bus->DeclareSignal<Fired>();
  Cadmora::Commands::BindSignalToCommand<Fired>(*container)
      .To<Instant<1>>()
      .To<Instant<2>>()
      .To<Instant<3>>()
      .To<Instant<4>>()
      .To<Instant<5>>();
  container->ResolveRoots();
  for (auto _ : state) bus->Fire<Fired>();
  // Guards against timing a firing that does nothing: 1000 firings must leave 5000 runs.
  if (counter->runs != 5 * static_cast<long>(state.iterations())) state.SkipWithError("a command did not run");
  container->Dispose();
}
BENCHMARK(FireFiveInstantCommands);

void ResolveSingleBinding(benchmark::State& state) {
  auto container = platform::di::DiContainer::Create();
  container->Bind<IService>().To<Service>().AsSingle();
  for (auto _ : state) benchmark::DoNotOptimize(container->Resolve<IService>());
}
BENCHMARK(ResolveSingleBinding);

}  // namespace
