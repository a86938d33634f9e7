#pragma once
// SaveData: a save on its way between the storages, the solver and the saver.
#include <memory>

#include "services/saves/data/save_model.h"

namespace Cadmora::Saves::Data {

class SaveData {
 public:
  SaveData() = default;
  SaveData(std::shared_ptr<SaveModel> result, bool hasErrors) : Result(std::move(result)), HasErrors(hasErrors) {}
  virtual ~SaveData() = default;

  virtual bool IsLocalSave() const { return false; }
  virtual bool IsInitial() const { return false; }

  std::shared_ptr<SaveModel> Result;  // may be absent
  bool HasErrors = false;

  // No model, or a model without records.
  bool IsEmpty() const { return !Result || Result->Components.empty(); }
  bool SaveCameFromNewerBuild() const { return Result && Result->CameFromNewBuild(); }
};

class LocalSaveData final : public SaveData {
 public:
  using SaveData::SaveData;
  bool IsLocalSave() const override { return true; }
};

class RemoteSaveData final : public SaveData {
 public:
  using SaveData::SaveData;
};

// Tells the saver to start every service from its initial record.
class InitialSaveData final : public SaveData {
 public:
  bool IsInitial() const override { return true; }
};

}  // namespace Cadmora::Saves::Data
