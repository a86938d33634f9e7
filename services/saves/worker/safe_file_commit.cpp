#include "services/saves/worker/safe_file_commit.h"

#include <string>

#include "platform/core/log.h"

namespace Cadmora::Saves::Worker {

void CommitFile(ISaveFileSystem& files, const fs::path& sourceFileName, const fs::path& destinationFileName,
                std::optional<fs::path> backupFileName) {
  if (sourceFileName.empty()) throw ArgumentError("sourceFileName is null");
  if (destinationFileName.empty()) throw ArgumentError("destinationFileName is null");
  fs::path backup = backupFileName ? *backupFileName : fs::path(destinationFileName.string() + ".bak");

  if (files.Exists(backup)) files.Delete(backup);
  if (files.Exists(destinationFileName)) files.Copy(destinationFileName, backup);
  try {
    files.Replace(sourceFileName, destinationFileName);
  } catch (...) {
    // The failure of the move is the one to report; a failed restore is logged
    // beside it (the previous save then stays under the backup name).
    try {
      if (!files.Exists(destinationFileName) && files.Exists(backup)) files.Move(backup, destinationFileName);
    } catch (const std::exception& restore) {
      platform::Debug::LogError(std::string("Could not restore the backup of a save: ") + restore.what());
    }
    throw;
  }
}

void SafeWrite(ISaveFileSystem& files, const fs::path& path, const Bytes& bytes) {
  fs::path temporary = path.string() + ".tmp";
  files.WriteAll(temporary, bytes);
  CommitFile(files, temporary, path, fs::path(path.string() + ".bak"));
}

}  // namespace Cadmora::Saves::Worker
