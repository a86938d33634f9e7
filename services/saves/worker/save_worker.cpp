/*
 * Serialises and packs a model on a background thread, then hands the bytes to both storages under
 * a ticket from the write sequence. Each ticket must end in Complete or Drop, since the sequence
 * counts unsettled ones as pending.
 */
#include "services/saves/worker/save_worker.h"

#include <fstream>

#include "platform/core/log.h"

namespace Cadmora::Saves::Worker {

SaveWorker::SaveWorker() : threads_(std::make_shared<EngineSaveThreads>()), sequence_(&SaveWriteSequence::Shared()) {}

SaveWorker::SaveWorker(std::shared_ptr<ISaveIoWorker> localWorker, std::shared_ptr<ISaveIoWorker> remoteWorker,
                       std::shared_ptr<Packers::ISavePacker> packer, std::shared_ptr<Parsers::ISaveParser> parser,
                       std::shared_ptr<SavePipeline> pipeline, std::shared_ptr<ISaveThreads> threads,
                       SaveWriteSequence* sequence)
    : LocalWorker(std::move(localWorker)),
      RemoteWorker(std::move(remoteWorker)),
      SavePacker(std::move(packer)),
      SaveParser(std::move(parser)),
      Pipeline(std::move(pipeline)),
      threads_(threads ? std::move(threads) : std::make_shared<EngineSaveThreads>()),
      sequence_(sequence ? sequence : &SaveWriteSequence::Shared()) {}

void SaveWorker::Write(std::shared_ptr<Data::SaveData> save) {
  // Taken on the calling thread: a ticket taken inside the task would follow the order the pool
  // runs tasks, not the order of the calls.
  const auto ticket = sequence_->Begin();
  // The background half holds its own references: the worker may be gone by then.
  auto packer = SavePacker;
  auto parser = SaveParser;
  auto local = LocalWorker;
  auto remote = RemoteWorker;
  // Not owned: a sequence passed to the constructor must outlive the posted work.
  auto* sequence = sequence_;
  threads_->RunOffMainThread([=] {
    // Shared, so copying the write closure copies a pointer and not the packed bytes.
    std::shared_ptr<Bytes> bytes;
    try {
      // Thrown inside the try so that a missing model also drops its ticket and is logged.
      if (!save || !save->Result) throw std::invalid_argument("a save without a model cannot be written");
      bytes = std::make_shared<Bytes>(packer->Pack(parser->ToJson(*save->Result)));
    } catch (...) {
      // This save is lost; the ones after it still reach the file in order.
      sequence->Drop(ticket);
      platform::Debug::LogException(std::current_exception());
      return;
    }
    sequence->Complete(ticket, [=] {
      local->Write(*bytes, std::nullopt);
      remote->Write(*bytes, std::nullopt);
    });
  });
}

void SaveWorker::WriteUnpackedSaveAsJson(const Data::SaveData& save, const std::filesystem::path& folder) {
  if (!save.Result || !Pipeline) return;
  std::ofstream(folder / "savefile.unpacked.json") << Pipeline->ToJson(*save.Result);
}

}  // namespace Cadmora::Saves::Worker
