#include "platform/core/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/log.h"

#ifndef VANTRELS_SOURCE_RESOURCES
#define VANTRELS_SOURCE_RESOURCES "resources"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

struct PathState {
  std::mutex mutex;
  fs::path dataOverride;
  fs::path failedData;  // the last folder that could not be created
  fs::path resourcesOverride;
  std::optional<fs::path> foundResources;  // the result of the search, once done
};

PathState& State() {
  static PathState* state = new PathState();  // never destroyed: used from static destructors
  return *state;
}

std::optional<fs::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

fs::path HomeFolder() {
  if (auto home = Environment("HOME")) return *home;
  // No HOME (a service account, a bare container): the password database knows.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
    return fs::path(result->pw_dir);
  return fs::current_path();
}

fs::path DefaultDataPath() {
  auto xdg = Environment("XDG_DATA_HOME");
  if (xdg && xdg->is_absolute()) return *xdg / "vantrels";
  return HomeFolder() / ".local" / "share" / "vantrels";
}

fs::path SearchResources() {
  if (auto fromEnvironment = Environment("VANTRELS_RESOURCES")) return *fromEnvironment;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path folder = exe.parent_path();
    for (const fs::path& candidate : {folder.parent_path() / "resources", folder / "resources"}) {
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
  }
  return fs::path(VANTRELS_SOURCE_RESOURCES);
}

}  // namespace

fs::path PersistentDataPath() {
  auto& s = State();
  std::string error;
  fs::path path;
  {
    std::lock_guard lock(s.mutex);
    path = s.dataOverride.empty() ? DefaultDataPath() : s.dataOverride;
    std::error_code ec;
    // Checked every time (one stat): a harness may delete a folder and use it again.
    if (!fs::is_directory(path, ec)) {
      fs::create_directories(path, ec);
      if (ec && path != s.failedData) {
        s.failedData = path;  // logged once per path, not at every call
        error = "Cannot create the persistent data folder " + path.string() + ": " + ec.message();
      }
    }
  }
  if (!error.empty()) Debug::LogError(error);  // outside the lock: a log sink may ask for the path
  return path;
}

void SetPersistentDataPath(const fs::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Made absolute now: a later change of the working folder must not move it.
  std::error_code ec;
  s.dataOverride = path.empty() ? path : fs::absolute(path, ec);
}

fs::path ResourcesPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.resourcesOverride.empty()) return s.resourcesOverride;
  if (!s.foundResources) s.foundResources = SearchResources();
  return *s.foundResources;
}

void SetResourcesPath(const fs::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  s.resourcesOverride = path.empty() ? path : fs::absolute(path, ec);
  s.foundResources.reset();
}

}  // namespace platform
