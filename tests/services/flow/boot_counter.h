#pragma once
// A saveable service for start-up tests: it keeps how many boots have reached the
// game, so a second start-up can show that it read what the first one saved.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "services/saves/data/save_component.h"
#include "services/saves/general/saveable_component.h"

namespace flowtest {

struct BootRecord : Cadmora::Saves::ISaveComponent {
  int Boots = 0;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("Boots", Boots); }
};

class BootCounter : public Cadmora::Saves::SaveableComponent<BootRecord> {
 public:
  static std::string AppliedLog(int boots) { return "boot counter applied: " + std::to_string(boots); }

  int boots = -1;  // -1 until a record is applied
  std::function<void()> onApplied;

  std::shared_ptr<BootRecord> Serialize() override {
    auto record = std::make_shared<BootRecord>();
    record->Boots = boots;
    return record;
  }
  void Deserialize(std::shared_ptr<BootRecord> save, Cadmora::Saves::UtcDateTime) override {
    boots = save->Boots;
    platform::Debug::Log(AppliedLog(boots));
    if (onApplied) onApplied();
  }

  void CountBootAndSave() {
    ++boots;
    ScheduleSave();
  }
};

}  // namespace flowtest
