/*
 * Sets up the debug module in two steps. InstallBindings binds the option lists, controllers and
 * factory as single instances, and the initializer, once injected with them, adds the built-in
 * options in Prepare. Because the instances are shared, the panels later list the very options
 * added here.
 */
#include "framework/debug/debug_panel_installer.h"

#include "framework/commands/from_resource_settings.h"
#include "framework/debug/debug_panel.h"
#include "platform/core/time.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::DebugPanel {

using namespace Cadmora::Debug::DebugOptions;

VANTRELS_MODULE(DebugPanelInstaller, "Cadmora.DebugPanel", Core::Modules::ModuleOrder::DebugPanel);

void DebugPanelInitializer::Reflect(platform::reflect::Reflector& r) {
  r.Inject(runtimeOptions);
  r.Inject(toggleOptions);
  r.Inject(alphaController);
  r.Inject(visibilityController);
}

// Needs the injected lists to be set, as they are used without a check.
void DebugPanelInitializer::Prepare() {
  auto timeScale = std::make_shared<RuntimeOption>();
  timeScale->name = "Time Scale";
  timeScale->Min = 0;
  timeScale->Max = 3;
  timeScale->Default = 1;
  timeScale->OnValueChanged = [](float value) { platform::Time::SetTimeScale(value); };
  // Name, range, default and callback must be complete by now, since AddOption may run the
  // option's Init at once.
  runtimeOptions->AddOption(timeScale);

  auto alpha = std::make_shared<RuntimeOption>();
  alpha->name = "Panel alpha";
  // Above zero, so the slider cannot make the panel fully transparent.
  alpha->Min = 0.01f;
  alpha->Max = 1;
  alpha->Default = 1;
  // Captures the controller itself, not this, so the callback still works after the initializer is
  // gone.
  alpha->OnValueChanged = [controller = alphaController](float value) { controller->SetNewAlpha(value); };
  runtimeOptions->AddOption(alpha);

  auto visible = std::make_shared<ToggleOption>();
  visible->name = "Visible debug button";
  visible->Default = true;
  visible->OnValueChanged = [controller = visibilityController](bool value) { controller->SetNewAlpha(value); };
  toggleOptions->AddOption(visible);
}

void DebugPanelInstaller::InstallBindings() {
  Container().Bind<RuntimeOptions>().AsSingle();
  Container().Bind<ToggleOptions>().AsSingle();
  Container().Bind<DebugPanelAlphaController>().AsSingle();
  Container().Bind<DebugButtonVisibilityController>().AsSingle();
  Container().Bind<LastTabIndexProvider>().AsSingle();
  Container().Bind<IDebugPanelFactory>().To<DebugPanelFactoryProxy>().AsSingle();
  Commands::FromResourceSettings(Container().Bind<DebugTabSettings>());
}

std::shared_ptr<Core::Modules::IModuleInitializer> DebugPanelInstaller::ModuleInitializer() {
  return std::make_shared<DebugPanelInitializer>();  // injected by the start sequence
}

}  // namespace Cadmora::DebugPanel
