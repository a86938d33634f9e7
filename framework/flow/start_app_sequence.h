#pragma once
// The StartApp sequence, in this order:
//   1 InitSplashCommand            find and prepare the splash view
//   2 InitConfigsFetchingCommand   configuration cache, local fetch, start the remote fetch
//   3 StartProcessingSavesCommand  read and hold the save
//   4 StartModulesCommand          every module's start hook, in module order
//   5 ApplyFetchedConfigsCommand   wait for the remote fetch (at most 5 s), fill the configurations
//   6 WaitAndApplySaveCommand      apply the held save to every saveable service
//   7 TryUnblockSavesCommand       lift the initial save block
//   8 SwitchToGameCommand          load "Game" and make it active
//   9 RemoveSplashCommand          remove the splash over 0.9 s
// Steps 2, 3, 5, 6 and 7 live in the services layer and are found by their
// registered names. A build without them (a framework-only test) runs the others,
// and says at installation which steps it lacks.
#include <string>
#include <vector>

#include "framework/commands/command_list.h"
#include "platform/di/di_container.h"

namespace NorwickGames::Game::Flow {

// The steps of this build, in order; `missing` receives the names of absent ones.
Cadmora::Commands::CommandList StartAppSteps(std::vector<std::string>* missing = nullptr);

// Binds the one StartApp wrapper over those steps (a warning names each absent step).
void BindStartAppSequence(platform::di::DiContainer& container);

}  // namespace NorwickGames::Game::Flow
