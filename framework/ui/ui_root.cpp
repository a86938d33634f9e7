/*
 * Supplies the parents for new windows and pop-ups and makes background instances from the root's
 * template. Both parent lookups end at the root's own transform, so the builder gets a place even
 * from a root with no parents set. A missing background template is logged and gives null, and the
 * builder then opens the window without a background.
 */
#include "framework/ui/ui_root.h"

#include "framework/ui/ui_background.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Ui {

VANTRELS_ENUM_NAMES(UiRootType, {{UiRootType::Global, "Global"}, {UiRootType::Local, "Local"}});
VANTRELS_REGISTER(UiRoot, platform::Component).Library("Cadmora.Ui");

void UiRoot::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("windowsParent", windowsParent);
  r.Ref("popUpsParent", popUpsParent);
  r.Field("type", type);
  r.Ref("back", back);
}

// A root authored without its parents still works: windows go under the root itself.
platform::Transform* UiRoot::WindowsParent() const {
  auto* parent = windowsParent.TryGet();
  return parent ? parent : transform();
}

platform::Transform* UiRoot::PopUpsParent() const {
  auto* parent = popUpsParent.TryGet();
  // Goes through WindowsParent and not straight to the transform, so pop-ups share the windows'
  // parent when there is one.
  return parent ? parent : WindowsParent();
}

UiBackground* UiRoot::SpawnBackground(platform::Transform* parent) const {
  if (!back) {
    platform::Debug::LogError("UiRoot '" + gameObject()->name() + "' has no background template");
    return nullptr;
  }
  return platform::Instantiate(*back, parent);
}

}  // namespace Cadmora::Ui
