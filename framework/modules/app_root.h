#pragma once
// The "Loader" scene's root: keeps the application running in the background at
// 60 frames a second, survives scene changes, and fires StartApp when it starts.
#include <memory>

#include "platform/core/component.h"
#include "platform/di/signal_bus.h"

namespace Cadmora::Core {

class AppRoot : public platform::Component {
 public:
  std::shared_ptr<platform::di::SignalBus> signalBus;

  void Start() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return true; }
};

}  // namespace Cadmora::Core
