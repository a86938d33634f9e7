/*
 * Builds the ordered list of start-up commands and binds a wrapper that runs it when StartApp is
 * fired. Steps from this layer are named by type, the others by registered name, and a name the
 * registry lacks is left out with a warning. The list is built once, at binding time, so types
 * registered afterwards are not picked up.
 */
#include "framework/flow/start_app_sequence.h"

#include <memory>
#include <optional>

#include "framework/commands/fired_signal.h"
#include "framework/commands/signal_command_wrapper.h"
#include "framework/flow/init_splash_command.h"
#include "framework/flow/registered_command.h"
#include "framework/flow/remove_splash_command.h"
#include "framework/flow/switch_scene_command.h"
#include "framework/modules/start_app.h"
#include "framework/modules/start_modules_command.h"
#include "platform/core/log.h"
#include "platform/di/services.h"
#include "platform/di/signal_bus.h"

namespace NorwickGames::Game::Flow {

using Cadmora::Commands::CommandList;
using Cadmora::Commands::CommandType;

// The order of the pushes is the order of the sequence. With all names registered there are nine
// steps; if one is absent there are eight and its name goes to `missing`, which may be null when
// the caller does not need it.
CommandList StartAppSteps(std::vector<std::string>* missing) {
  CommandList steps;
  auto named = [&](std::optional<CommandType> step, const char* name) {
    if (step)
      steps.push_back(*step);
    else if (missing)
      missing->push_back(name);
  };
  steps.push_back(CommandType::Of<InitSplashCommand>());
  // The name is given twice: the template argument finds the type and the string reports it, so
  // the two must match.
  named(RegisteredCommandType<"InitConfigsFetchingCommand">(), "InitConfigsFetchingCommand");
  named(RegisteredCommandType<"StartProcessingSavesCommand">(), "StartProcessingSavesCommand");
  steps.push_back(CommandType::Of<Cadmora::Core::StartModulesCommand>());
  named(RegisteredCommandType<"ApplyFetchedConfigsCommand">(), "ApplyFetchedConfigsCommand");
  named(RegisteredCommandType<"WaitAndApplySaveCommand">(), "WaitAndApplySaveCommand");
  named(RegisteredCommandType<"TryUnblockSavesCommand">(), "TryUnblockSavesCommand");
  steps.push_back(CommandType::Of<SwitchToGameCommand>());
  // Comes after the scene switch, so the splash is not asked to go before that step.
  steps.push_back(CommandType::Of<RemoveSplashCommand>());
  return steps;
}

// The same binding BindSignalToCommand makes (one cached, non-lazy, disposable
// wrapper), over a list built here because part of it is found by name.
void BindStartAppSequence(platform::di::DiContainer& container) {
  std::vector<std::string> missing;
  auto steps = std::make_shared<const CommandList>(StartAppSteps(&missing));
  for (const auto& name : missing)
    platform::Debug::LogWarning("StartApp step " + name + " is not part of this build; the sequence runs without it");

  using Cadmora::Commands::FiredSignal;
  using Cadmora::Commands::SignalCommandWrapper;
  using Cadmora::Core::StartApp;
  // Non-lazy because nothing else need ask for the wrapper, and it has to exist before StartApp is
  // fired.
  container.Bind<platform::di::IDisposable, SignalCommandWrapper>()
      .FromMethod([steps](platform::di::DiContainer& c) {
        // The container is passed weakly, since it caches the wrapper and a strong pointer back
        // would keep both alive. The typeid and the cast from `void*` must name the same signal
        // type, as the compiler cannot check the cast.
        return std::make_shared<SignalCommandWrapper>(
            c.weak_from_this(), c.Resolve<platform::di::SignalBus>(), typeid(StartApp), std::string(), steps,
            [](const void* fired) { return FiredSignal::Of(*static_cast<const StartApp*>(fired)); });
      })
      .AsCached()
      .NonLazy();
}

}  // namespace NorwickGames::Game::Flow
