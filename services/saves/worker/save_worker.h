#pragma once
// ISaveWorker / SaveWorker: writes one save in the background. The document is
// built and encrypted on a pool thread; then the bytes go to the local storage and
// then to the remote one, in the order the saves were started (SaveWriteSequence).
//
// The writes stay off the main thread too. Committing a 16 KB save through both
// storages costs about 150 us of file work, and some 15 ms once the new file is
// flushed to the disk before it replaces the old one (which is what makes the
// replacement safe against a power cut): a frame hitch on the main thread either
// way. Order, not the thread, is what keeps the file on the newest save, and the
// sequence gives that on any thread.
#include <memory>

#include "platform/reflect/reflector.h"
#include "services/saves/data/save_data.h"
#include "services/saves/packers/save_packer.h"
#include "services/saves/parsers/save_parser.h"
#include "services/saves/worker/save_io.h"
#include "services/saves/worker/save_pipeline.h"
#include "services/saves/worker/save_threads.h"
#include "services/saves/worker/save_write_sequence.h"

namespace Cadmora::Saves::Worker {

class ISaveWorker {
 public:
  virtual ~ISaveWorker() = default;
  // Returns at once; the model must not change afterwards.
  virtual void Write(std::shared_ptr<Data::SaveData> save) = 0;
};

inline constexpr const char* kLocalOriginId = "Local";
inline constexpr const char* kRemoteOriginId = "Remote";

class SaveWorker : public ISaveWorker, public platform::reflect::Reflectable {
 public:
  SaveWorker();
  SaveWorker(std::shared_ptr<ISaveIoWorker> localWorker, std::shared_ptr<ISaveIoWorker> remoteWorker,
             std::shared_ptr<Packers::ISavePacker> packer, std::shared_ptr<Parsers::ISaveParser> parser,
             std::shared_ptr<SavePipeline> pipeline, std::shared_ptr<ISaveThreads> threads = nullptr,
             SaveWriteSequence* sequence = nullptr);

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(LocalWorker, kLocalOriginId);
    r.Inject(RemoteWorker, kRemoteOriginId);
    r.Inject(SavePacker);
    r.Inject(SaveParser);
    r.Inject(Pipeline);
  }

  void Write(std::shared_ptr<Data::SaveData> save) override;

  // Editor aid: the unpacked document of a save as "savefile.unpacked.json" in the folder.
  void WriteUnpackedSaveAsJson(const Data::SaveData& save, const std::filesystem::path& folder);

  std::shared_ptr<ISaveIoWorker> LocalWorker;
  std::shared_ptr<ISaveIoWorker> RemoteWorker;
  std::shared_ptr<Packers::ISavePacker> SavePacker;
  std::shared_ptr<Parsers::ISaveParser> SaveParser;
  std::shared_ptr<SavePipeline> Pipeline;

 private:
  std::shared_ptr<ISaveThreads> threads_;
  SaveWriteSequence* sequence_;
};

}  // namespace Cadmora::Saves::Worker
