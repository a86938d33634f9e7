/*
 * Bridges untyped records and saveables to the typed ISaveableOf<T> interface. SaveInjector holds
 * the injectors by their base class and finds the right one with CanWorkWith; loading then goes
 * through GetSaveToInject and TryInject, saving through ExtractSave. Each instance is fixed to one
 * T and recovers it from the base types with dynamic_cast.
 */
#pragma once
// SaveComponentInjector: moves records of one type between a save and the
// saveable that owns that type.
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "platform/core/log.h"
#include "services/saves/data/save_component.h"
#include "services/saves/general/saveable.h"
#include "services/saves/type_names.h"

namespace Cadmora::Saves {

using Records = std::vector<std::shared_ptr<ISaveComponent>>;

// The base without a type parameter, which lets injectors for different record types stand in one
// list.
class SaveComponentInjector {
 public:
  virtual ~SaveComponentInjector() = default;
  virtual bool CanWorkWith(ISaveable& saveable) const = 0;
  virtual bool TryInject(const std::shared_ptr<ISaveComponent>& save, ISaveable& saveable,
                         UtcDateTime lastSaveTime) = 0;
  virtual std::shared_ptr<ISaveComponent> GetSaveToInject(const Records& records) const = 0;
  virtual std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& saveable) = 0;
  virtual std::type_index RecordType() const = 0;
};

template <class T>
class SaveComponentInjectorOf final : public SaveComponentInjector {
 public:
  // Tests for the interface, not the concrete class. A saveable that implements it for two record
  // types matches two injectors, and SaveInjector uses the one registered first.
  bool CanWorkWith(ISaveable& saveable) const override { return dynamic_cast<ISaveableOf<T>*>(&saveable) != nullptr; }

  bool TryInject(const std::shared_ptr<ISaveComponent>& save, ISaveable& saveable, UtcDateTime lastSaveTime) override {
    auto record = std::dynamic_pointer_cast<T>(save);
    auto* target = dynamic_cast<ISaveableOf<T>*>(&saveable);
    // A null record, or a record or saveable of another type, is refused before Deserialize is
    // reached.
    if (!record || !target) return false;
    // A standard exception from Deserialize becomes a logged false, so the caller can carry on
    // with other saveables.
    try {
      target->Deserialize(record, lastSaveTime);
      return true;
    } catch (const std::exception& e) {
      platform::Debug::LogError("Error during deserializing: " + FullTypeNameOf(e) + ": " + e.what());
      return false;
    }
  }

  std::shared_ptr<ISaveComponent> GetSaveToInject(const Records& records) const override {
    // The first match in list order wins, and later records of the same type are ignored. Null
    // entries fail the cast and are passed over.
    for (const auto& record : records)
      if (std::dynamic_pointer_cast<T>(record)) return record;
    return nullptr;
  }

  std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& saveable) override {
    auto* source = dynamic_cast<ISaveableOf<T>*>(&saveable);
    // Unlike TryInject, a mismatch throws here, because there is no record to return. A null from
    // Serialize is passed on and rejected by SaveInjector::GetSave.
    if (!source)
      throw std::runtime_error(FullTypeNameOf(saveable) + " is not IPersistent<" + FullTypeName(typeid(T)) + ">");
    return source->Serialize();
  }

  // Lets SaveInjector spot a second injector for the same type without needing a saveable.
  std::type_index RecordType() const override { return typeid(T); }
};

}  // namespace Cadmora::Saves
