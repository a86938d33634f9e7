/*
 * Waits for the held save and applies it through the saver; a second command then lifts the
 * Initial blocker. The order matters: while Initial stands, the scheduler drops saves, so lifting
 * it before the load has finished could let a half-applied state reach the file.
 */
#include "services/saves/flow/wait_and_apply_save_command.h"

#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves::Flow {

VANTRELS_REGISTER(WaitAndApplySaveCommand, Cadmora::Commands::Command).Library("Cadmora.Saves");
VANTRELS_REGISTER(TryUnblockSavesCommand, Cadmora::Commands::Command).Library("Cadmora.Saves");

void WaitAndApplySaveCommand::Reflect(platform::reflect::Reflector& r) {
  Command::Reflect(r);
  r.Inject(Saver);
  r.Inject(SaveHolder);
  // With no local worker the cast in Execute yields null, and the load runs without keeping a
  // copy.
  r.InjectOptional(LocalWorker, Worker::kLocalOriginId);
}

platform::async::Task<> WaitAndApplySaveCommand::Execute() {
  auto save = co_await SaveHolder->RetreiveAsync();
  try {
    // Thrown inside the try, so that a null save is logged in the same way as a failed load.
    if (!save) throw std::invalid_argument("no save was held for applying");
    Saver->LoadFromSave(*save);
    // The load can return normally although some records failed, so this is asked separately from
    // the exception path.
    if (Saver->LastLoadHadFailures())
      if (auto* file = dynamic_cast<Worker::LocalSaveWorker*>(LocalWorker.get()))
        file->KeepUnreadable("A record of the save could not be applied");
  } catch (const std::exception& e) {
    platform::Debug::LogError("Critical error occured during save applying");
    platform::Debug::LogError(e.what());
  }
}

void TryUnblockSavesCommand::Reflect(platform::reflect::Reflector& r) {
  Command::Reflect(r);
  r.Inject(SaveContext);
}

platform::async::Task<> TryUnblockSavesCommand::Execute() {
  // Removes one Initial entry. Other blockers in the list still hold saving back.
  SaveContext->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
  co_return;
}

}  // namespace Cadmora::Saves::Flow
