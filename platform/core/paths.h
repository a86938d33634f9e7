#pragma once
// The two folders the engine gives the game: the persistent data folder (save file,
// configuration cache, preferences, log) and the built-in resources folder.
//
// Persistent data: $XDG_DATA_HOME/vantrels (XDG_DATA_HOME only when absolute, as the
// XDG base-directory rules say), else ~/.local/share/vantrels; SetPersistentDataPath
// overrides it (the --data-dir option, the test harness's temporary folder).
//
// Resources: $VANTRELS_RESOURCES when set; else "resources" beside the executable's
// folder (<exe dir>/../resources) or in it (<exe dir>/resources), the first that
// exists; else the source tree's resources folder compiled in (VANTRELS_SOURCE_RESOURCES)
// so that a build runs straight from its build folder. SetResourcesPath overrides.
//
// Both are safe to call from any thread.
#include <filesystem>

namespace platform {

// The folder, created on first use (a failure to create it is logged once, and the
// path is still returned: the file operations that follow report their own errors).
std::filesystem::path PersistentDataPath();
// An empty path returns to the default.
void SetPersistentDataPath(const std::filesystem::path& path);

std::filesystem::path ResourcesPath();
// An empty path returns to the search above (done again at the next call).
void SetResourcesPath(const std::filesystem::path& path);

}  // namespace platform
