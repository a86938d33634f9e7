#pragma once
// The pieces of the debug panel: the components its tabs list (templates from
// the resource folder "DebugPanel"), their headers, the tab ids, the tabs, the
// page that shows a tab's components, and the marker of the panel's parent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/di/di_container.h"

namespace platform {
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Cadmora::DebugPanel {

// A template the panel lists on the tab named by tabId, in ascending priority.
class DebugComponent : public platform::Component {
 public:
  std::string tabId;  // one of DebugTabSettings' ids (the editor offers them as a choice)
  int priority = 0;
  bool needToShow = true;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

class DebugComponentHeader : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> header;

  // The component object's name with every "DebugComponent" removed.
  static std::string HeaderText(const std::string& objectName);
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

class DebugTabSettings : public platform::Object {
 public:
  static constexpr int MaxSize = 4;
  std::vector<std::string> ids;

  void Reflect(platform::reflect::Reflector& r) override;
};

// Marks the parent under which the panel opens.
class DebugPanelRoot : public platform::Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

class DebugTab : public platform::Component {
 public:
  platform::Ref<platform::ui::Button> TabButton;
  platform::Ref<platform::ui::Text> TabLabel;
  platform::Ref<platform::ui::Image> background;
  platform::Color activeColor{1, 1, 1, 1};
  platform::Color disabledColor{0.2f, 0.2f, 0.2f, 1};
  std::vector<std::shared_ptr<DebugComponent>> components;

  void SetUp(const std::string& id, std::vector<std::shared_ptr<DebugComponent>> shown, std::function<void()> onClick);
  // Active: background activeColor, label disabledColor; inactive the other way round.
  void ShowActive(bool active);
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::ListenerToken listener_{};
};

class DebugPage : public platform::Component {
 public:
  std::weak_ptr<platform::di::DiContainer> Container;
  std::shared_ptr<DebugComponentHeader> headerTemplate;
  std::shared_ptr<platform::GameObject> separationLine;
  platform::Ref<platform::Transform> content;

  // Replaces the content by a header, the component and a line for each component.
  void Show(const std::vector<std::shared_ptr<DebugComponent>>& components);
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Cadmora::DebugPanel
