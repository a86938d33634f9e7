#pragma once
// ToggleOption: an on/off switch, stored as 1 or 0.
#include <functional>
#include <string>

#include "framework/debug/debug_option.h"

namespace Cadmora::Debug::DebugOptions {

class ToggleOption : public IDebugOption {
 public:
  std::string name;
  bool Default = false;
  bool Value = false;
  std::function<void(bool)> OnValueChanged;

  // (stored int under the name == 1) when there is one, else Default.
  void Init() override;
  // Value = v; reports it, then stores 1 or 0 under the name.
  void UpdateWith(bool v);

  const std::string& Name() const override { return name; }
  void SetName(std::string n) override { name = std::move(n); }
};

}  // namespace Cadmora::Debug::DebugOptions
