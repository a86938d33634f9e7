#pragma once
// ISaver / Saver: assembles a whole save from the saveables, and applies one.
#include <memory>

#include "platform/reflect/reflector.h"
#include "services/saves/data/save_data.h"
#include "services/saves/general/save_injector.h"
#include "services/saves/general/saveables_registry.h"

namespace Cadmora::Saves {

class ISaver {
 public:
  virtual ~ISaver() = default;
  virtual std::shared_ptr<Data::SaveData> CreateSave() = 0;
  virtual void LoadFromSave(const Data::SaveData& saveData) = 0;
  // True when the last LoadFromSave could not apply some record: the stored file
  // then holds state that the next save will replace.
  virtual bool LastLoadHadFailures() const { return false; }
};

class Saver : public ISaver, public platform::reflect::Reflectable {
 public:
  Saver() = default;
  Saver(std::shared_ptr<ISaveablesRegistry> registry, std::shared_ptr<ISaveInjector> injector)
      : SaveablesRegistry(std::move(registry)), SaveInjector(std::move(injector)) {}

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(SaveablesRegistry);
    r.Inject(SaveInjector);
  }

  // A header stamped now and every saveable's record, in registry order. A
  // saveable that cannot give its record fails the whole save.
  std::shared_ptr<Data::SaveData> CreateSave() override;

  // Initial: every saveable from its initial record. Otherwise each saveable
  // takes its record (its initial record when the save has none), then all get
  // OnPostLoad. A record that cannot be applied is logged and its saveable starts
  // from its initial record; the saveables after it still get theirs, so the
  // next save does not replace their stored state.
  void LoadFromSave(const Data::SaveData& saveData) override;
  bool LastLoadHadFailures() const override { return lastLoadHadFailures_; }

  std::shared_ptr<ISaveablesRegistry> SaveablesRegistry;
  std::shared_ptr<ISaveInjector> SaveInjector;

 private:
  bool lastLoadHadFailures_ = false;
};

}  // namespace Cadmora::Saves
