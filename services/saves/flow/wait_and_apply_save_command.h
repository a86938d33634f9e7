#pragma once
// Step 6 of StartApp: apply the held save to every saveable. A failure is logged
// and start-up goes on.
#include <memory>

#include "framework/commands/command.h"
#include "services/saves/flow/save_holder.h"
#include "services/saves/general/save_context.h"
#include "services/saves/general/saver.h"

namespace Cadmora::Saves::Flow {

class WaitAndApplySaveCommand : public Cadmora::Commands::Command {
 public:
  std::shared_ptr<ISaver> Saver;
  std::shared_ptr<::Cadmora::Saves::SaveHolder> SaveHolder;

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
