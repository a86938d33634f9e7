#pragma once
// DebugOptions<TOption>: the options a debug option panel shows. In a release
// build the overlay is inert: AddOption keeps nothing, so the panels find no
// options and remove themselves, and no option's Init ever runs. A debug build
// keeps each option and initialises it (its stored value is applied at once).
#include <memory>
#include <vector>

#include "framework/debug/runtime_option.h"
#include "framework/debug/toggle_option.h"
#include "platform/core/application.h"
#include "platform/reflect/reflectable.h"

namespace Cadmora::Debug::DebugOptions {

template <class TOption>
class DebugOptions : public platform::reflect::Reflectable {
 public:
  const std::vector<std::shared_ptr<TOption>>& Options() const { return options_; }
  void AddOption(std::shared_ptr<TOption> option) {
    if (!option || platform::Application::buildKind() != platform::BuildKind::Debug) return;
    options_.push_back(option);
    option->Init();
  }

 protected:
  DebugOptions() = default;

 private:
  std::vector<std::shared_ptr<TOption>> options_;
};

class RuntimeOptions final : public DebugOptions<RuntimeOption> {};
class ToggleOptions final : public DebugOptions<ToggleOption> {};

}  // namespace Cadmora::Debug::DebugOptions
