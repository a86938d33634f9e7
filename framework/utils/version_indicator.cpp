#include "framework/utils/version_indicator.h"

#include "platform/core/application.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace Cadmora::Utils {

VANTRELS_REGISTER(VersionIndicator, platform::Component).Library("Cadmora.Utils");

void VersionIndicator::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("prefix", prefix);
}

// The engine has one text component, so the basic and the text-rendering label are the same here.
void VersionIndicator::Awake() {
  if (auto* text = GetComponent<platform::ui::Text>()) text->SetText(prefix + platform::Application::version());
}

}  // namespace Cadmora::Utils
