#pragma once
// UiRoot: where a scene's windows live. A scene has one root per UiRootType; the
// builder puts windows under WindowsParent and pop-ups under PopUpsParent, and
// spawns the root's background template behind a window that wants one.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Cadmora::Ui {

class UiBackground;

enum class UiRootType { Global = 0, Local = 1 };

class UiRoot : public platform::Component {
 public:
  platform::Transform* WindowsParent() const;
  platform::Transform* PopUpsParent() const;
  UiRootType Type() const { return type; }

  // A new instance of the background template under `parent`, keeping the
  // template's local placement; null (with an error) when the root has none.
  UiBackground* SpawnBackground(platform::Transform* parent) const;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  platform::Ref<platform::Transform> windowsParent;
  platform::Ref<platform::Transform> popUpsParent;
  UiRootType type = UiRootType::Global;
  std::shared_ptr<UiBackground> back;
};

}  // namespace Cadmora::Ui
