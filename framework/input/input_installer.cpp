// The module "NorwickGames.Input": the pointer input provider, the debug hot-key
// registry and the joystick, each a single instance. Its start hook has nothing to do.
#include "framework/input/hot_key/hot_key_debug.h"
#include "framework/input/input_provider.h"
#include "framework/input/joystick.h"
#include "framework/modules/module_installer.h"

namespace NorwickGames::Input {

class InputInstaller final : public Cadmora::Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "NorwickGames.Input"; }

  void InstallBindings() override {
    Container().BindInterfacesTo<InputProvider>().AsSingle();
    Container().BindInterfacesTo<HotKey::HotKeyDebug>().AsSingle();
    Container().BindInterfacesAndSelfTo<Joystick>().AsSingle();
  }
};

VANTRELS_MODULE(InputInstaller, "NorwickGames.Input", Cadmora::Core::Modules::ModuleOrder::Input);

}  // namespace NorwickGames::Input
