#pragma once
// Step 3 of StartApp: read the save through both storage origins, choose one, and
// hand it to the SaveHolder for step 6.
#include <filesystem>
#include <memory>

#include "framework/commands/command.h"
#include "services/saves/conflicts/conflict_solver.h"
#include "services/saves/flow/save_holder.h"
#include "services/saves/worker/save_io.h"
#include "services/saves/worker/save_pipeline.h"

namespace Cadmora::Saves::Flow {

class StartProcessingSavesCommand : public Cadmora::Commands::Command {
 public:
  std::shared_ptr<Worker::ISaveIoWorker> RemoteWorker;
  std::shared_ptr<Worker::ISaveIoWorker> LocalWorker;
  std::shared_ptr<Conflicts::IAutoConflictSolver> AutoConflictSolver;
  std::shared_ptr<Worker::SavePipeline> SavePipeline;
  std::shared_ptr<::Cadmora::Saves::SaveHolder> SaveHolder;

  void Reflect(platform::reflect::Reflector& r) override;
  platform::async::Task<> Execute() override;

  // Debug aid: the model of a save as "savefile.loaded.json" in the folder.
  void WriteLoadedSaveAsJson(const Data::SaveData& save, const std::filesystem::path& folder);

 private:
  // An unreadable file is copied aside before any later write replaces it.
  void KeepUnreadableFile(bool localHasErrors, bool remoteHasErrors);
};

}  // namespace Cadmora::Saves::Flow
