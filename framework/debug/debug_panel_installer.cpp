// The module "Cadmora.DebugPanel": the option lists, the view controllers and
// the start hook that registers the overlay's own options. The overlay is inert
// in this configuration (see DebugOptions), so the options are made and handed
// over but never kept.
#include "framework/debug/debug_options.h"
#include "framework/debug/debug_view_parameter.h"
#include "framework/modules/module_installer.h"
#include "platform/core/time.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::DebugPanel {

using namespace Cadmora::Debug::DebugOptions;

class DebugPanelInitializer final : public Core::Modules::IModuleInitializer {
 public:
  std::shared_ptr<RuntimeOptions> runtimeOptions;
  std::shared_ptr<ToggleOptions> toggleOptions;
  std::shared_ptr<DebugPanelAlphaController> alphaController;
  std::shared_ptr<DebugButtonVisibilityController> visibilityController;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(runtimeOptions);
    r.Inject(toggleOptions);
    r.Inject(alphaController);
    r.Inject(visibilityController);
  }

  void Prepare() override {
    auto timeScale = std::make_shared<RuntimeOption>();
    timeScale->name = "Time Scale";
    timeScale->Min = 0;
    timeScale->Max = 3;
    timeScale->Default = 1;
    timeScale->OnValueChanged = [](float value) { platform::Time::SetTimeScale(value); };
    runtimeOptions->AddOption(timeScale);

    auto alpha = std::make_shared<RuntimeOption>();
    alpha->name = "Panel alpha";
    alpha->Min = 0.01f;
    alpha->Max = 1;
    alpha->Default = 1;
    alpha->OnValueChanged = [controller = alphaController](float value) { controller->SetNewAlpha(value); };
    runtimeOptions->AddOption(alpha);

    auto visible = std::make_shared<ToggleOption>();
    visible->name = "Visible debug button";
    visible->Default = true;
    visible->OnValueChanged = [controller = visibilityController](bool value) { controller->SetNewAlpha(value); };
    toggleOptions->AddOption(visible);
  }
};

class DebugPanelInstaller final : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.DebugPanel"; }

  void InstallBindings() override {
    Container().Bind<RuntimeOptions>().AsSingle();
    Container().Bind<ToggleOptions>().AsSingle();
    Container().Bind<DebugPanelAlphaController>().AsSingle();
    Container().Bind<DebugButtonVisibilityController>().AsSingle();
    Container().Bind<LastTabIndexProvider>().AsSingle();
  }

  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<DebugPanelInitializer>();  // injected by the start sequence
  }
};

VANTRELS_MODULE(DebugPanelInstaller, "Cadmora.DebugPanel", Core::Modules::ModuleOrder::DebugPanel);

}  // namespace Cadmora::DebugPanel
