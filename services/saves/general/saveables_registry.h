#pragma once
// ISaveablesRegistry / SaveablesRegistry: every saveable service, in the order
// it registered. That order is the order in which a save is assembled and
// applied, and in which the records stand in the file.
//
// The registry holds plain pointers: saveables are services of the application's
// container, which outlives the registry's every use, and a shared pointer from
// Initialize would need every saveable to be shared-from-this.
#include <vector>

#include "platform/reflect/reflectable.h"
#include "services/saves/general/saveable.h"

namespace Cadmora::Saves {

class ISaveablesRegistry {
 public:
  virtual ~ISaveablesRegistry() = default;
  virtual const std::vector<ISaveable*>& Saveables() const = 0;
  virtual void Register(ISaveable* saveable) = 0;
};

class SaveablesRegistry : public ISaveablesRegistry, public platform::reflect::Reflectable {
 public:
  const std::vector<ISaveable*>& Saveables() const override { return saveables; }
  // Appends; no duplicate check.
  void Register(ISaveable* saveable) override {
    if (saveable) saveables.push_back(saveable);
  }

 private:
  std::vector<ISaveable*> saveables;
};

}  // namespace Cadmora::Saves
