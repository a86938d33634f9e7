#pragma once
// SaveableComponent<T>: the base of a service that owns persistent state in a
// record of type T. It registers itself when the container initialises it,
// gives a fresh record for every save, takes one back once at start-up, and
// asks for saves through the scheduler. It never touches the file.
//
//   class Wallet : public SaveableComponent<WalletSave> {
//     void Reflect(Reflector& r) override { SaveableComponent::Reflect(r); ... }
//     std::shared_ptr<WalletSave> Serialize() override;
//     void Deserialize(std::shared_ptr<WalletSave> save, UtcDateTime lastSaveTime) override;
//   };
#include <chrono>
#include <memory>

#include "framework/modules/module_types.h"
#include "platform/di/services.h"
#include "platform/reflect/reflector.h"
#include "services/saves/general/save_scheduler_contract.h"
#include "services/saves/general/saveable.h"
#include "services/saves/general/saveables_registry.h"

namespace Cadmora::Saves::General::Components {

template <class T>
class SaveableComponent : public platform::di::IInitializable,
                          public ISaveableOf<T>,
                          public platform::reflect::Reflectable {
 public:
  std::shared_ptr<ISaveScheduler> SaveScheduler;
  std::shared_ptr<ISaveablesRegistry> SaveablesRegistry;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(SaveScheduler);
    r.Inject(SaveablesRegistry);
  }

  // Nothing in the system reads it.
  virtual Core::Priority LoadPriority() const { return Core::Priority::Simple; }
  // An override calls this first.
  void Initialize() override {
    if (SaveablesRegistry) SaveablesRegistry->Register(this);
  }
  // The record of a new player.
  virtual std::shared_ptr<T> PrepareInitialSave() { return std::make_shared<T>(); }
  void OnPostLoad(TimeSpan, UtcDateTime) override {}

  void PrepareInitial() final { this->Deserialize(PrepareInitialSave(), std::chrono::system_clock::now()); }
  void ScheduleSave() {
    if (SaveScheduler) SaveScheduler->ScheduleSave();
  }
};

}  // namespace Cadmora::Saves::General::Components

namespace Cadmora::Saves {
using General::Components::SaveableComponent;
}
