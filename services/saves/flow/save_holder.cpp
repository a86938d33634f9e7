/*
 * Passes a save from SetSave to a waiting coroutine through the shared pending source, whichever
 * side arrives first. A restored snapshot takes the same path as a newly read save.
 */
#include "services/saves/flow/save_holder.h"

#include <stdexcept>

namespace Cadmora::Saves {

SaveHolder::SaveHolder() : pending(std::make_shared<Source>()) {}

void SaveHolder::SetSave(std::shared_ptr<Data::SaveData> save) { pending->TrySetResult(std::move(save)); }

platform::async::Task<std::shared_ptr<Data::SaveData>> SaveHolder::RetreiveAsync() {
  // The local copy keeps this source alive during the wait and lets the check afterwards see
  // whether another retrieval has already replaced it.
  auto source = pending;
  auto save = co_await source->Task();
  // Only the retrieval that consumed the current source re-arms it.
  if (pending == source) pending = std::make_shared<Source>();
  co_return save;
}

void SaveHolder::RestoreSnapshot() {
  if (!snapshot) throw std::runtime_error("Trying to restore null snapshot!");
  // The snapshot is taken out before it is handed on, so each one can be restored once.
  auto save = std::move(snapshot);
  snapshot = nullptr;
  SetSave(std::move(save));
}

}  // namespace Cadmora::Saves
