/*
 * Fills the pop-up with its text and schedules its closing, unless another live pop-up already
 * carries the same text.
 */
#include "framework/ui/windows/info_pop_up.h"

#include <algorithm>

#include "platform/core/find_objects.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/virtual.h"
#include "platform/ui/text.h"

namespace Cadmora::Ui::Windows {

VANTRELS_REGISTER(InfoPopUp, Cadmora::Ui::Window).Library("Cadmora.Ui");

void InfoPopUp::Reflect(platform::reflect::Reflector& r) {
  Window::Reflect(r);
  r.Ref("text", text);
  r.Field("lifetime", lifetime);
}

void InfoPopUp::Prepare() {
  const std::string& wanted = Options->Text;
  for (InfoPopUp* other : platform::FindObjectsOfType<InfoPopUp>()) {
    // Passes over itself, pop-ups that have already discarded themselves, and ones without
    // options, whose text could not be read.
    if (other == this || other->IsDiscarded() || !other->Options) continue;
    if (other->Options->Text == wanted) {
      Discard();
      return;
    }
  }
  if (auto* label = text.TryGet()) label->SetText(wanted);
  auto self = platform::Ref<InfoPopUp>::FromThis(this);
  // The clamp turns a negative lifetime into 0. The callback holds a Ref, so a pop-up destroyed
  // before the delay ends is left alone.
  platform::tween::DelayedCall(std::clamp(lifetime, 0.0f, 1e6f), [self] {
    if (auto* popUp = self.TryGet()) popUp->Close();
  }).SetTarget(this);
}

}  // namespace Cadmora::Ui::Windows
