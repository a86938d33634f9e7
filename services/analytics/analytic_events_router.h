#pragma once
// AnalyticEventsRouter: the base of the game's routers, which listen to game
// signals and turn them into analytics events. The container initialises a router
// once at start-up, which subscribes it; nothing unsubscribes it (routers live as
// long as the application's container).
//
// A router is bound under IInitializable (with BindInterfacesTo, registering
// that interface) so that the container calls Initialize.
#include <memory>

#include "platform/di/services.h"
#include "platform/reflect/reflector.h"
#include "services/analytics/i_analytics.h"

namespace Cadmora::Analytics {

class AnalyticEventsRouter : public platform::di::IInitializable, public platform::reflect::Reflectable {
 public:
  std::shared_ptr<IAnalytics> Analytics;

  // Subclasses that inject more call this first.
  void Reflect(platform::reflect::Reflector& r) override;
  void Initialize() override;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

}  // namespace Cadmora::Analytics
