/*
 * Reads the save through the remote and then the local worker, lets the conflict solver choose
 * between the two, and completes the holder with the choice or with a new InitialSaveData. Files
 * that gave read errors are copied aside before the choice is handed on, because a later save
 * would replace them.
 */
#include "services/saves/flow/start_processing_saves_command.h"

#include <fstream>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves::Flow {

VANTRELS_REGISTER(StartProcessingSavesCommand, Cadmora::Commands::Command).Library("Cadmora.Saves");

using Conflicts::ConflictSolveStatus;

void StartProcessingSavesCommand::Reflect(platform::reflect::Reflector& r) {
  Command::Reflect(r);
  // Both workers have the same interface type, so the origin id is what tells the two injections
  // apart.
  r.Inject(RemoteWorker, Worker::kRemoteOriginId);
  r.Inject(LocalWorker, Worker::kLocalOriginId);
  r.Inject(AutoConflictSolver);
  r.Inject(SavePipeline);
  r.Inject(SaveHolder);
}

platform::async::Task<> StartProcessingSavesCommand::Execute() {
  auto remote = co_await SavePipeline->GetSaveModelAsync(*RemoteWorker, std::nullopt);
  auto remoteSave = std::make_shared<Data::RemoteSaveData>(remote.Model, remote.HasErrors);
  auto local = co_await SavePipeline->GetSaveModelAsync(*LocalWorker, std::nullopt);
  auto localSave = std::make_shared<Data::LocalSaveData>(local.Model, local.HasErrors);

  KeepUnreadableFile(local.HasErrors, remote.HasErrors);

  auto solved = AutoConflictSolver->Solve(localSave, remoteSave);
  // Forced means a fresh start only when its result is missing or empty. A forced save with
  // content is handed on like any other choice.
  const bool startFresh =
      solved.Status == ConflictSolveStatus::BothCorrupted || solved.Status == ConflictSolveStatus::BothEmpty ||
      (solved.Status == ConflictSolveStatus::Forced && (!solved.Result || solved.Result->IsEmpty()));
  // The null test covers the remaining statuses too, so the holder is not completed with a null
  // save, which WaitAndApplySaveCommand would refuse.
  if (startFresh || !solved.Result)
    SaveHolder->SetSave(std::make_shared<Data::InitialSaveData>());
  else
    SaveHolder->SetSave(solved.Result);
}

void StartProcessingSavesCommand::KeepUnreadableFile(bool localHasErrors, bool remoteHasErrors) {
  // Both origins read the same file here; it is kept once.
  auto keep = [](const std::shared_ptr<Worker::ISaveIoWorker>& worker) {
    // The cast gives null for a null worker or one that is not a LocalSaveWorker, and then nothing
    // is kept.
    if (auto* file = dynamic_cast<Worker::LocalSaveWorker*>(worker.get())) return file->KeepUnreadable();
    return false;
  };
  auto* localFile = dynamic_cast<Worker::LocalSaveWorker*>(LocalWorker.get());
  auto* remoteFile = dynamic_cast<Worker::LocalSaveWorker*>(RemoteWorker.get());
  bool kept = localHasErrors && keep(LocalWorker);
  bool samePath = localFile && remoteFile && localFile->path() == remoteFile->path();
  // The remote copy is skipped only when the local call returned true for the same path. If the
  // local read had no errors, or its copy returned false, the remote worker still gets its turn.
  if (remoteHasErrors && !(kept && samePath)) keep(RemoteWorker);
}

void StartProcessingSavesCommand::WriteLoadedSaveAsJson(const Data::SaveData& save,
                                                        const std::filesystem::path& folder) {
  // Without a model or a pipeline there is nothing to convert, so no file is created.
  if (!save.Result || !SavePipeline) return;
  std::ofstream(folder / "savefile.loaded.json") << SavePipeline->ToJson(*save.Result);
}

}  // namespace Cadmora::Saves::Flow
