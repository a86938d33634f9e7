#pragma once
// VersionIndicator: a label showing `prefix` + the application's version.
#include <string>

#include "platform/core/component.h"

namespace Cadmora::Utils {

class VersionIndicator : public platform::Component {
 public:
  std::string prefix = "v";

  void Awake() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Cadmora::Utils
