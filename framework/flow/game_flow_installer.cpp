/*
 * Binds the start-up services as single instances, declares the signal GameStartedAwaiter
 * subscribes to, and attaches the StartApp command sequence.
 */
#include "framework/flow/game_flow_installer.h"

#include "framework/flow/game_scene_loaded.h"
#include "framework/flow/game_started_awaiter.h"
#include "framework/flow/splash.h"
#include "framework/flow/start_app_sequence.h"
#include "platform/di/signal_bus.h"

namespace NorwickGames::Game::Flow {

VANTRELS_MODULE(GameFlowInstaller, "Game.Flow", Cadmora::Core::Modules::ModuleOrder::GameFlow);

void GameFlowInstaller::InstallBindings() {
  auto& container = Container();
  container.Bind<ISplash>().To<Splash>().AsSingle();
  container.BindInterfacesAndSelfTo<GameStartedAwaiter>().AsSingle();
  // The bus is resolved during installation, so it must be bound before this module installs.
  container.Resolve<platform::di::SignalBus>()->DeclareSignal<GameSceneLoaded>();
  BindStartAppSequence(container);
}

}  // namespace NorwickGames::Game::Flow
