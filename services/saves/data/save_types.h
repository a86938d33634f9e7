#pragma once
// SaveTypes: the record table, record name to record type, built once at first
// use from every registered record. Registration stands in for the record's name
// attribute; see save_component_registration.h for the macro.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "services/saves/data/save_component.h"

namespace Cadmora::Saves {

class SaveComponentInjector;

struct SaveComponentInfo {
  std::string Name;  // the record's name in the file
  std::type_index Type = typeid(void);
  std::string TypeName;  // dotted full name, for messages
  bool IsSaveComponent = false;
  std::function<std::shared_ptr<platform::reflect::Reflectable>()> Create;
  std::function<std::unique_ptr<SaveComponentInjector>()> MakeInjector;  // empty unless a record
  std::string Library;
  int Position = 0;
};

// Every class that carries a record name, in discovery order (position, then type name).
class SaveComponentAttributes {
 public:
  static size_t Add(SaveComponentInfo info);
  static SaveComponentInfo& At(size_t index);
  static std::vector<const SaveComponentInfo*> All();
};

class SaveTypes {
 public:
  static const SaveTypes& Instance();
  // Builds a table from the given entries (the instance uses every registered one).
  explicit SaveTypes(const std::vector<const SaveComponentInfo*>& entries);

  const SaveComponentInfo* FindByName(const std::string& name) const;
  // The name whose type is exactly this one, or null.
  const SaveComponentInfo* FindByType(std::type_index type) const;

 private:
  std::vector<const SaveComponentInfo*> byName_;
};

}  // namespace Cadmora::Saves
