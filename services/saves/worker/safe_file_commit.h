#pragma once
// The safe write of the save: the new bytes are written in full to a temporary
// file, then put in place, the replaced file kept as the backup.
//   1. empty source or destination names are argument errors; no backup name
//      means destination + ".bak";
//   2. delete the old backup;
//   3. copy the destination (if any) to the backup name;
//   4. rename the temporary file over the destination; if that fails and the
//      destination is gone, move the backup back; rethrow.
// Step 3 copies rather than moves, and step 4 replaces in one rename, so that
// there is no moment without a save file: a crash between a move away and a
// move in would leave only the backup, which nothing reads, and the next start
// would begin a new player.
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "services/saves/worker/save_file_system.h"

namespace Cadmora::Saves::Worker {

class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

void CommitFile(ISaveFileSystem& files, const fs::path& sourceFileName, const fs::path& destinationFileName,
                std::optional<fs::path> backupFileName = std::nullopt);

// Writes the bytes to path + ".tmp" and commits them over path, keeping path + ".bak".
void SafeWrite(ISaveFileSystem& files, const fs::path& path, const Bytes& bytes);

}  // namespace Cadmora::Saves::Worker
