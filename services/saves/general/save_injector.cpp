/*
 * Keeps one injector per record type and routes each saveable to the first that fits. Registration
 * must come before loading or saving, since both go through InjectorFor, which throws when nothing
 * matches.
 */
#include "services/saves/general/save_injector.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace Cadmora::Saves {

void SaveInjector::AutoRegisterSaves() { AutoRegisterSaves(SaveComponentAttributes::All()); }

void SaveInjector::AutoRegisterSaves(const std::vector<const SaveComponentInfo*>& entries) {
  std::string report = "Register saves:\n";
  for (const auto* entry : entries) {
    // Entries that are not save components or have no factory are skipped and left out of the
    // report.
    if (!entry->IsSaveComponent || !entry->MakeInjector) continue;
    // Compared with the injectors already held, so a second run over the same entries logs
    // duplicates and adds nothing.
    if (HasInjectorFor(entry->Type)) {
      LogDuplicate(entry->TypeName);
      continue;
    }
    injectors.push_back(entry->MakeInjector());
    report += entry->TypeName + " save are successfully registed\n";
  }
  platform::Debug::Log(report);
}

bool SaveInjector::HasInjectorFor(std::type_index type) const {
  for (const auto& injector : injectors)
    if (injector->RecordType() == type) return true;
  return false;
}

void SaveInjector::LogDuplicate(const std::string& typeName) {
  platform::Debug::LogError("trying to add duplicate injector: " + typeName + ", ignoring");
}

// The reference stays valid when the list grows, because the vector moves the owning pointers and
// not the injectors.
SaveComponentInjector& SaveInjector::InjectorFor(ISaveable& saveable) {
  for (const auto& injector : injectors)
    if (injector->CanWorkWith(saveable)) return *injector;
  throw std::runtime_error("No save injector found for type " + FullTypeNameOf(saveable) +
                           " - probably, you forget to register type");
}

bool SaveInjector::TryInjectSaves(const Records& records, ISaveable& saveable, UtcDateTime lastSaveTime) {
  // Looked up even when records is empty, so an unregistered type throws instead of quietly
  // starting afresh.
  auto& injector = InjectorFor(saveable);
  if (auto record = injector.GetSaveToInject(records)) return injector.TryInject(record, saveable, lastSaveTime);
  // Having no record counts as success, as with a saveable added after the save was written. False
  // is left for a record that was found but could not be applied.
  saveable.PrepareInitial();
  return true;
}

std::shared_ptr<ISaveComponent> SaveInjector::GetSave(ISaveable& saveable) {
  auto record = InjectorFor(saveable).ExtractSave(saveable);
  if (!record) throw std::runtime_error("Null came from " + FullTypeNameOf(saveable));
  return record;
}

}  // namespace Cadmora::Saves
