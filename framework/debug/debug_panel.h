#pragma once
// The debug overlay's button and panel. The floating button opens the panel
// through the panel factory; the panel shows up to four tabs of debug components
// and remembers the last tab in the preference "DebugLastTabIndex".
//
// In a release build the overlay is inert: the button removes its own object as
// soon as it is created (and the option lists keep nothing, see DebugOptions).
// A debug build keeps the button, so testers can open the panel.
#include <memory>
#include <string>
#include <vector>

#include "framework/debug/debug_panel_parts.h"
#include "framework/debug/debug_view_parameter.h"

namespace platform::ui {
class CanvasGroup;
}

namespace Cadmora::DebugPanel {

class DebugPanel;

class IDebugPanelFactory {
 public:
  virtual ~IDebugPanelFactory() = default;
  // A new open panel; null (with an error logged) when it cannot be made.
  virtual DebugPanel* Create() = 0;
};

class DebugButton : public DebugViewParameter<bool> {
 public:
  std::shared_ptr<IDebugPanelFactory> DebugPanelFactory;
  std::shared_ptr<DebugButtonVisibilityController> VisibilityController;
  platform::Ref<platform::ui::CanvasGroup> canvasGroup;

  // Whether this build keeps the overlay (a debug build).
  static bool OverlayActive();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ShowDebugPanel();
  void ApplyValue(bool visible) override;
  DebugPanel* Panel() const { return panel.TryGet(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Ref<DebugPanel> panel;
  platform::ListenerToken listener_{};
};

class DebugPanel : public DebugViewParameter<float> {
 public:
  std::shared_ptr<DebugPanelAlphaController> AlphaController;
  std::shared_ptr<DebugTabSettings> TabSettings;
  std::shared_ptr<LastTabIndexProvider> LastTabIndex;
  std::vector<platform::Ref<DebugTab>> tabs;
  platform::Ref<DebugPage> debugPage;
  platform::Ref<platform::ui::CanvasGroup> canvasGroup;
  platform::Ref<platform::ui::Button> closeButton;  // the panel's own close control

  void Start() override;
  void OnDestroy() override;
  void Close();
  void ActivateTab(int index);
  void ApplyValue(float alpha) override;
  int CurrentTabIndex() const { return currentTab; }
  const std::vector<std::string>& Ids() const { return ids; }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  int currentTab = -1;
  std::vector<std::string> ids;
  std::vector<std::shared_ptr<DebugComponent>> components;
  platform::ListenerToken closeListener_{};
};

// Instantiates the panel template through the container under the panel root,
// as the last of the root's children.
class DebugPanelFactoryNormal : public IDebugPanelFactory {
 public:
  DebugPanelFactoryNormal(std::weak_ptr<platform::di::DiContainer> container,
                          std::shared_ptr<platform::GameObject> panelTemplate, platform::Ref<DebugPanelRoot> panelRoot);
  DebugPanel* Create() override;

 private:
  std::weak_ptr<platform::di::DiContainer> diContainer;
  std::shared_ptr<platform::GameObject> template_;
  platform::Ref<DebugPanelRoot> root;
};

// The bound factory: loads the template "Debug Panel" and finds the panel root in
// the loaded scenes, then makes panels with a normal factory. A root that was
// not there yet (its scene loads later) is looked for again on the next Create.
class DebugPanelFactoryProxy : public IDebugPanelFactory, public platform::reflect::Reflectable {
 public:
  void Reflect(platform::reflect::Reflector& r) override;
  DebugPanel* Create() override;

 private:
  std::weak_ptr<platform::di::DiContainer> container_;
  std::shared_ptr<platform::GameObject> debugPanelTemplate;
  platform::Ref<DebugPanelRoot> debugPanelRoot;
  std::unique_ptr<DebugPanelFactoryNormal> proxiedFactory;
};

}  // namespace Cadmora::DebugPanel
