#pragma once
// The save record "Ads": {"ShouldDisable": bool}, false in a new record.
#include "platform/reflect/reflector.h"
#include "services/saves/data/save_component.h"

namespace Cadmora::Advertising {

struct AdDisableSaveData : Saves::ISaveComponent {
  bool ShouldDisable = false;

  void Reflect(platform::reflect::Reflector& r) override { r.Field("ShouldDisable", ShouldDisable); }
};

}  // namespace Cadmora::Advertising
