/*
 * Registers the module and binds UiBuilder as a single shared instance in its container.
 */
#include "framework/ui/ui_installer.h"

#include "framework/ui/ui_builder.h"

namespace Cadmora::Ui {

VANTRELS_MODULE(UiInstaller, "Cadmora.Ui", Core::Modules::ModuleOrder::Windows);

void UiInstaller::InstallBindings() { Container().Bind<UiBuilder>().AsSingle(); }

}  // namespace Cadmora::Ui
