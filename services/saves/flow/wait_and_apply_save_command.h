#pragma once
// Step 6 of StartApp: apply the held save to every saveable. A failure is logged
// and start-up goes on. When some record could not be applied, the file is kept
// aside first: its service starts afresh and the next save replaces the record.
#include <memory>

#include "framework/commands/command.h"
#include "services/saves/flow/save_holder.h"
#include "services/saves/general/save_context.h"
#include "services/saves/general/saver.h"
#include "services/saves/worker/save_io.h"

namespace Cadmora::Saves::Flow {

class WaitAndApplySaveCommand : public Cadmora::Commands::Command {
 public:
  std::shared_ptr<ISaver> Saver;
  std::shared_ptr<::Cadmora::Saves::SaveHolder> SaveHolder;
  std::shared_ptr<Worker::ISaveIoWorker> LocalWorker;  // optional: where the save was read from

  void Reflect(platform::reflect::Reflector& r) override;
  platform::async::Task<> Execute() override;
};

// Step 7 of StartApp: lift the Initial blocker, so that saves reach the file.
class TryUnblockSavesCommand : public Cadmora::Commands::Command {
 public:
  std::shared_ptr<ISaveContext> SaveContext;

  void Reflect(platform::reflect::Reflector& r) override;
  platform::async::Task<> Execute() override;
};

}  // namespace Cadmora::Saves::Flow
