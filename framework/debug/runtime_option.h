#pragma once
// RuntimeOption: a float in [Min, Max] (a slider in the overlay).
#include <functional>
#include <string>

#include "framework/debug/debug_option.h"

namespace Cadmora::Debug::DebugOptions {

class RuntimeOption : public IDebugOption {
 public:
  std::string name;
  std::function<void(float)> OnValueChanged;
  float Min = 0;
  float Max = 1;
  float Default = 0;
  float Value = 0;

  // The stored float under the name when there is one, else Default.
  void Init() override;
  // Value = v clamped to [Min, Max]; reports it, then stores it under the name.
  void UpdateWith(float v);

  const std::string& Name() const override { return name; }
  void SetName(std::string n) override { name = std::move(n); }
};

}  // namespace Cadmora::Debug::DebugOptions
