#pragma once
// ISaveInjector / SaveInjector: one SaveComponentInjector per record type, found
// for a saveable by the record type it owns.
#include <memory>
#include <vector>

#include "platform/reflect/reflectable.h"
#include "services/saves/data/save_types.h"
#include "services/saves/general/save_component_injector.h"

namespace Cadmora::Saves {

class ISaveInjector {
 public:
  virtual ~ISaveInjector() = default;
  virtual void AutoRegisterSaves() = 0;
  // The saveable's record from the list, or its initial record when there is none.
  virtual bool TryInjectSaves(const Records& records, ISaveable& saveable, UtcDateTime lastSaveTime) = 0;
  virtual std::shared_ptr<ISaveComponent> GetSave(ISaveable& saveable) = 0;
};

class SaveInjector : public ISaveInjector, public platform::reflect::Reflectable {
 public:
  // Every registered record (discovery order); the report lists each one.
  void AutoRegisterSaves() override;
  // From a given list of record entries (AutoRegisterSaves uses all of them).
  void AutoRegisterSaves(const std::vector<const SaveComponentInfo*>& entries);

  // Manual registration of one record type.
  template <class T>
  [[deprecated("records register themselves; use AutoRegisterSaves")]] void RegisterSave() {
    if (HasInjectorFor(typeid(T))) {
      LogDuplicate(FullTypeName(typeid(T)));
      return;
    }
    injectors.push_back(std::make_unique<SaveComponentInjectorOf<T>>());
  }
  template <class T>
  [[deprecated("does nothing")]] void Register() {}

  bool TryInjectSaves(const Records& records, ISaveable& saveable, UtcDateTime lastSaveTime) override;
  std::shared_ptr<ISaveComponent> GetSave(ISaveable& saveable) override;

  size_t InjectorCount() const { return injectors.size(); }

 private:
  bool HasInjectorFor(std::type_index type) const;
  static void LogDuplicate(const std::string& typeName);
  SaveComponentInjector& InjectorFor(ISaveable& saveable);

  std::vector<std::unique_ptr<SaveComponentInjector>> injectors;
};

}  // namespace Cadmora::Saves
