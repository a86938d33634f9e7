#pragma once
// The ordered command types of one signal, shared by its binding builder and its
// wrapper, so commands added after the wrapper's binding are still seen.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/commands/i_command.h"
#include "platform/di/di_container.h"

namespace Cadmora::Commands {

struct CommandType {
  using Create = std::shared_ptr<ICommand> (*)(platform::di::DiContainer&, platform::di::ExtraValues);

  std::type_index type;
  Create create;  // a new instance, injected, the extra values offered first

  template <class TCommand>
  static CommandType Of() {
    static_assert(std::is_base_of_v<ICommand, TCommand>, "a command type must be an ICommand");
    return CommandType{
        typeid(TCommand),
        [](platform::di::DiContainer& container, platform::di::ExtraValues extras) -> std::shared_ptr<ICommand> {
          return container.InstantiateWith<TCommand>(std::move(extras));
        }};
  }
};

using CommandList = std::vector<CommandType>;

}  // namespace Cadmora::Commands
