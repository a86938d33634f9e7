// The module "Cadmora.Core": the shared routine host and the StartApp signal.
#include "framework/modules/module_installer.h"
#include "framework/modules/routine_provider.h"
#include "framework/modules/start_app.h"
#include "platform/di/signal_bus.h"

namespace Cadmora::Core {

class CoreInstaller : public Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.Core"; }
  // Sorts ahead of modules with a lower priority, so the routine provider and the StartApp signal
  // are in place when those install.
  Priority priority() const override { return Priority::Highest; }
  void InstallBindings() override {
    Container().Bind<Routines::RoutineProvider>().FromNewComponentOnNewGameObject().AsSingle();
    // The bus can be resolved here because AppContext binds it before it installs the modules.
    Container().Resolve<platform::di::SignalBus>()->DeclareSignal<StartApp>();
  }
};

VANTRELS_MODULE(CoreInstaller, "Cadmora.Core", Modules::ModuleOrder::Core);
VANTRELS_REGISTER(Routines::RoutineProvider, platform::Component);

}  // namespace Cadmora::Core
