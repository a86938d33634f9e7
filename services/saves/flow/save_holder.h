#pragma once
// SaveHolder: hands the save chosen at start-up from the command that reads it to
// the command that applies it.
#include <memory>

#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"
#include "platform/reflect/reflectable.h"
#include "services/saves/data/save_data.h"

namespace Cadmora::Saves {

class SaveHolder : public platform::reflect::Reflectable {
 public:
  SaveHolder();

  // Completes the pending retrieval with the save. A second save before it was
  // retrieved is ignored (the first one is what the pending retrieval gets).
  void SetSave(std::shared_ptr<Data::SaveData> save);
  // Waits for SetSave, then arms a new pending source: a later retrieval waits
  // for a later SetSave.
  platform::async::Task<std::shared_ptr<Data::SaveData>> RetreiveAsync();

  void MakeSnapshot(std::shared_ptr<Data::SaveData> save) { snapshot = std::move(save); }
  // Throws "Trying to restore null snapshot!" when none is held.
  void RestoreSnapshot();

 private:
  using Source = platform::async::TaskCompletionSource<std::shared_ptr<Data::SaveData>>;
  std::shared_ptr<Data::SaveData> snapshot;
  std::shared_ptr<Source> pending;
};

}  // namespace Cadmora::Saves
