#pragma once
// LocalSaveWorker: the save file "save.dat" in the persistent data folder, with
// its companions ".tmp" (the new bytes before they replace the save) and ".bak"
// (the file the last write replaced). The key is ignored.
#include <filesystem>
#include <memory>
#include <string_view>

#include "services/saves/worker/save_file_system.h"
#include "services/saves/worker/save_io.h"

namespace Cadmora::Saves::Worker {

inline constexpr const char* kSaveFileName = "save.dat";
inline constexpr const char* kUnreadableSuffix = ".unreadable";

class LocalSaveWorker : public ISaveIoWorker {
 public:
  // In the persistent data folder of the application.
  LocalSaveWorker();
  explicit LocalSaveWorker(const fs::path& folder,
                           std::shared_ptr<ISaveFileSystem> files = std::make_shared<RealSaveFileSystem>());

  std::optional<Bytes> Read(const Key& key) override;
  bool Write(const Bytes& bytes, const Key& key) override;

  // Copies a save that could not be read (or not wholly applied) to
  // "save.dat.unreadable", replacing an older one, before any write can replace
  // it, and logs where it went. False, logged, when there is no file or the copy
  // fails.
  bool KeepUnreadable(std::string_view what = "The save could not be read");

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  std::shared_ptr<ISaveFileSystem> files_;
};

}  // namespace Cadmora::Saves::Worker
