/*
 * Gathers a record from every registered saveable under a header stamped now, and hands records
 * back out in the same registry order. Applying runs in two passes: the services first get their
 * state, and only then does OnPostLoad run, so none gets that call while others still wait for
 * their state. An initial save ends after the first pass.
 */
#include "services/saves/general/saver.h"

#include <chrono>
#include <stdexcept>

#include "platform/core/log.h"

namespace Cadmora::Saves {

std::shared_ptr<Data::SaveData> Saver::CreateSave() {
  auto model = std::make_shared<Data::SaveModel>(Data::SerializationHeader(std::chrono::system_clock::now()));
  for (auto* saveable : SaveablesRegistry->Saveables()) model->Components.push_back(SaveInjector->GetSave(*saveable));
  return std::make_shared<Data::LocalSaveData>(std::move(model), false);
}

void Saver::LoadFromSave(const Data::SaveData& saveData) {
  const auto& saveables = SaveablesRegistry->Saveables();
  lastLoadHadFailures_ = false;
  if (saveData.IsInitial()) {
    for (auto* saveable : saveables) saveable->PrepareInitial();
    return;
  }
  if (!saveData.Result) throw std::invalid_argument("a save without a model cannot be applied");
  const auto& model = *saveData.Result;
  const auto lastSaveTime = model.Header.SaveTimestamp;
  for (auto* saveable : saveables) {
    // Stays false both when the injector refuses and when it throws, so the two cases share the
    // fallback below.
    bool applied = false;
    try {
      applied = SaveInjector->TryInjectSaves(model.Components, *saveable, lastSaveTime);
    } catch (const std::exception& e) {
      // No injector for it, or its initial record (taken for a missing one) failed.
      platform::Debug::LogError(e.what());
    }
    if (applied) continue;
    lastLoadHadFailures_ = true;
    platform::Debug::LogError("Could not insert into " + FullTypeNameOf(*saveable));
    // Its record is kept out; the service starts like a new player's.
    try {
      saveable->PrepareInitial();
    } catch (const std::exception& e) {
      // Logged rather than rethrown, so the saveables after it still load; this one still gets
      // OnPostLoad.
      platform::Debug::LogError("Could not start " + FullTypeNameOf(*saveable) +
                                " from its initial record: " + e.what());
    }
  }
  const auto utcNow = std::chrono::system_clock::now();
  const auto timeSinceSave = utcNow - lastSaveTime;
  for (auto* saveable : saveables) saveable->OnPostLoad(timeSinceSave, utcNow);
}

}  // namespace Cadmora::Saves
