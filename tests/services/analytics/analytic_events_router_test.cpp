// The routers' base: injected with the analytics service, subscribed once when
// the container initialises it, never unsubscribed by the base.
#include <gtest/gtest.h>

#include "platform/di/di_container.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"
#include "services/analytics/analytic_events_router.h"
#include "services/analytics/analytics_installer.h"

namespace Cadmora::Analytics::Testing {

class CountingRouter : public AnalyticEventsRouter {
 public:
  void Subscribe() override {
    ++subscribed;
    Analytics->TrackGameEvent("subscribed");
  }
  void Unsubscribe() override { ++unsubscribed; }
  int subscribed = 0;
  int unsubscribed = 0;
};

VANTRELS_REGISTER(CountingRouter, AnalyticEventsRouter).Interfaces<platform::di::IInitializable>();

namespace {

TEST(AnalyticEventsRouterTest, IsSubscribedOnceByTheContainerWithTheServiceInjected) {
  platform::testing::EngineHarness harness;
  auto container = platform::di::DiContainer::Create();
  AnalyticsInstaller analyticsModule;
  analyticsModule.SetContainer(container);
  analyticsModule.InstallBindings();
  container->BindInterfacesAndSelfTo<CountingRouter>().AsSingle();
  container->ResolveRoots();
  container->Initialize();
  container->Dispose();

  auto router = container->Resolve<CountingRouter>();
  EXPECT_EQ(router->subscribed, 1);
  EXPECT_EQ(router->unsubscribed, 0);
  EXPECT_EQ(router->Analytics, container->Resolve<IAnalytics>());
  EXPECT_EQ(harness.CountLog("No analytics platforms connected"), 1u);  // its event went through the service
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
