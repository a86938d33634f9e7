/*
 * Keeps the save at one path fixed at construction, with all disk access going through the given
 * file system. Write and KeepUnreadable turn exceptions into a log line and false, while Read lets
 * them reach the caller.
 */
#include "services/saves/worker/local_save_worker.h"

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "services/saves/worker/safe_file_commit.h"

namespace Cadmora::Saves::Worker {

LocalSaveWorker::LocalSaveWorker() : LocalSaveWorker(platform::PersistentDataPath()) {}

LocalSaveWorker::LocalSaveWorker(const fs::path& folder, std::shared_ptr<ISaveFileSystem> files)
    : path_(folder / kSaveFileName), files_(std::move(files)) {}

// With the real file system a missing file gives nullopt, not an error.
std::optional<Bytes> LocalSaveWorker::Read(const Key&) { return files_->ReadAll(path_); }

bool LocalSaveWorker::Write(const Bytes& bytes, const Key&) {
  try {
    SafeWrite(*files_, path_, bytes);
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError(e.what());
    return false;
  }
}

bool LocalSaveWorker::KeepUnreadable(std::string_view what) {
  fs::path kept = path_.string() + kUnreadableSuffix;
  try {
    if (!files_->Exists(path_)) return false;
    // A copy, so the original stays in place until the next write.
    files_->Copy(path_, kept);
    platform::Debug::LogWarning(std::string(what) + "; it is kept as " + kept.string());
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError("Could not keep the unreadable save as " + kept.string() + ": " + e.what());
    return false;
  }
}

}  // namespace Cadmora::Saves::Worker
