#pragma once
// Command types made by their registered name. Some StartApp steps belong to
// modules of the services layer (configurations, saves), which this layer must not
// include. Every command registers itself with the type registry, so the sequence
// names those steps and the registry makes them:
//   if (auto step = RegisteredCommandType<"WaitAndApplySaveCommand">()) list.push_back(*step);
// We rejected a hook table that services fill in: it would make every services
// module know about the start-up sequence, where a name already suffices.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/commands/command_list.h"
#include "framework/commands/i_command.h"
#include "platform/di/di_container.h"
#include "platform/di/injection_error.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

// A text usable as a template argument: the name is part of the creator's type, so
// the creator stays the plain function pointer a command list holds.
template <size_t N>
struct CommandName {
  constexpr CommandName(const char (&text)[N]) { std::copy_n(text, N, value); }
  constexpr std::string_view view() const { return {value, N - 1}; }
  char value[N];
};

template <CommandName Name>
std::shared_ptr<Cadmora::Commands::ICommand> CreateRegisteredCommand(platform::di::DiContainer& container,
                                                                     platform::di::ExtraValues extras) {
  auto made = platform::reflect::TypeRegistry::Instance().Create(Name.view());
  auto command = std::dynamic_pointer_cast<Cadmora::Commands::ICommand>(made);
  if (!command)
    throw platform::di::InjectionError("'" + std::string(Name.view()) + "' is not a registered command type");
  container.InjectWith(*command, std::move(extras));
  return command;
}

// The registered command type of that name; none when this build has no such type.
template <CommandName Name>
std::optional<Cadmora::Commands::CommandType> RegisteredCommandType() {
  const auto* info = platform::reflect::TypeRegistry::Instance().Find(Name.view());
  if (!info || !info->factory) return std::nullopt;
  return Cadmora::Commands::CommandType{info->type, &CreateRegisteredCommand<Name>};
}

}  // namespace NorwickGames::Game::Flow
