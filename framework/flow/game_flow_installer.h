#pragma once
// The module "Game.Flow": the splash service, the service that runs actions once
// the game scene is there, the GameSceneLoaded signal and the StartApp sequence.
#include <memory>
#include <string>

#include "framework/modules/module_installer.h"

namespace NorwickGames::Game::Flow {

class GameFlowInstaller : public Cadmora::Core::Modules::ModuleInstaller {
 public:
  // The module's start hook; there is nothing to prepare.
  class GameFlowInitializer : public Cadmora::Core::Modules::IModuleInitializer {
   public:
    void Prepare() override {}
  };

  std::string Name() const override { return "Game.Flow"; }
  void InstallBindings() override;
  std::shared_ptr<Cadmora::Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<GameFlowInitializer>();
  }
};

}  // namespace NorwickGames::Game::Flow
