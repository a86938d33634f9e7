// Save costs: packing a 16 KB document (serialise, BSON, AES) as the pool thread
// pays it (target: under 1 ms), and the main thread's share of one scheduled save
// (target: under 100 us; it is the late tick that assembles the save, since
// packing and file writes run in the background).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "platform/reflect/reflector.h"
#include "services/saves/data/save_component_registration.h"
#include "services/saves/general/save_scheduler.h"
#include "services/saves/general/saveable_component.h"
#include "services/saves/packers/save_packer.h"
#include "services/saves/parsers/save_parser.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace {

using namespace Cadmora::Saves;

struct BenchAccount : platform::reflect::Reflectable {
  std::string currency = "Crystal";
  double amount = 1250.5;
  double spent = 310;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("currency", currency);
    r.Field("amount", amount);
    r.Field("spent", spent);
  }
};

struct BenchWalletSave : ISaveComponent {
  std::vector<BenchAccount> accounts;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("accounts", accounts); }
};
CADMORA_SAVE_COMPONENT(BenchWalletSave, "BenchWallet").Library("Cadmora.Saves.Bench").Position(10000);

struct BenchLevelSave : ISaveComponent {
  int Level = 12;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("Level", Level); }
};
CADMORA_SAVE_COMPONENT(BenchLevelSave, "BenchLevel").Library("Cadmora.Saves.Bench").Position(10001);

Encryption::SaveSecrets BenchSecrets() { return {platform::crypto::Bytes(32, 5), platform::crypto::Bytes(8, 6)}; }

std::shared_ptr<BenchWalletSave> WalletOfAbout16KB() {
  auto wallet = std::make_shared<BenchWalletSave>();
  wallet->accounts.resize(240);
  for (size_t i = 0; i < wallet->accounts.size(); ++i) wallet->accounts[i].currency = "Currency" + std::to_string(i);
  return wallet;
}

void BM_PackDocument16KB(benchmark::State& state) {
  Packers::SavePacker packer(BenchSecrets());
  Parsers::SaveParser parser;
  Data::SaveModel model(Data::SerializationHeader(std::chrono::system_clock::now(), 8));
  model.Components.push_back(WalletOfAbout16KB());
  size_t bytes = 0;
  for (auto _ : state) {
    auto packed = packer.Pack(parser.ToJson(model));
    bytes = packed.size();
    benchmark::DoNotOptimize(packed.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PackDocument16KB)->Unit(benchmark::kMicrosecond);

// The saveables of a running game: a wallet and six small records.
class BenchWallet final : public SaveableComponent<BenchWalletSave> {
 public:
  std::shared_ptr<BenchWalletSave> state = WalletOfAbout16KB();
  std::shared_ptr<BenchWalletSave> Serialize() override { return std::make_shared<BenchWalletSave>(*state); }
  void Deserialize(std::shared_ptr<BenchWalletSave> save, UtcDateTime) override { state = save; }
};
class BenchLevel final : public SaveableComponent<BenchLevelSave> {
 public:
  int level = 3;
  std::shared_ptr<BenchLevelSave> Serialize() override {
    auto record = std::make_shared<BenchLevelSave>();
    record->Level = level;
    return record;
  }
  void Deserialize(std::shared_ptr<BenchLevelSave> save, UtcDateTime) override { level = save->Level; }
};

// The background work is dropped: only the main thread's share is timed.
class MainThreadOnly final : public Worker::ISaveThreads {
 public:
  void RunOffMainThread(std::function<void()>) override {}
};

class NoStorage final : public Worker::ISaveIoWorker {
 public:
  std::optional<Worker::Bytes> Read(const Worker::Key&) override { return std::nullopt; }
  bool Write(const Worker::Bytes&, const Worker::Key&) override { return true; }
};

void BM_ScheduledSaveLateTick(benchmark::State& state) {
  auto registry = std::make_shared<SaveablesRegistry>();
  auto injector = std::make_shared<SaveInjector>();
  injector->AutoRegisterSaves();
  BenchWallet wallet;
  std::vector<std::unique_ptr<BenchLevel>> levels;
  registry->Register(&wallet);
  for (int i = 0; i < 6; ++i) registry->Register(levels.emplace_back(std::make_unique<BenchLevel>()).get());
  auto storage = std::make_shared<NoStorage>();
  Worker::SaveWriteSequence sequence;
  auto worker = std::make_shared<Worker::SaveWorker>(
      storage, storage, std::make_shared<Packers::SavePacker>(BenchSecrets()), std::make_shared<Parsers::SaveParser>(),
      nullptr, std::make_shared<MainThreadOnly>(), &sequence);
  auto context = std::make_shared<SaveContext>();
  context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
  SaveScheduler scheduler(context, worker, std::make_shared<Saver>(registry, injector));
  for (auto _ : state) {
    scheduler.ScheduleSave();
    scheduler.LateTick();
  }
}
BENCHMARK(BM_ScheduledSaveLateTick)->Unit(benchmark::kMicrosecond);

// The background writer's share: both storage workers committing the packed
// bytes (temporary file flushed to disk, then renamed). Disk-bound; for reference,
// and the reason the commit is not on the main thread.
void BM_CommitPackedSave(benchmark::State& state) {
  auto folder = std::filesystem::temp_directory_path() / "vantrels_saves_bench";
  std::filesystem::create_directories(folder);
  Worker::LocalSaveWorker local(folder), remote(folder);
  Data::SaveModel model(Data::SerializationHeader(std::chrono::system_clock::now(), 8));
  model.Components.push_back(WalletOfAbout16KB());
  auto bytes = Packers::SavePacker(BenchSecrets()).Pack(Parsers::SaveParser().ToJson(model));
  for (auto _ : state) {
    local.Write(bytes, std::nullopt);
    remote.Write(bytes, std::nullopt);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommitPackedSave)->Unit(benchmark::kMicrosecond);

}  // namespace
