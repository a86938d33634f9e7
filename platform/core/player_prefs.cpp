/*
 * Keeps the preferences in one process-wide table behind a mutex and moves them to and from a JSON
 * file. Reads and changes of values go through Ensure, which loads the file when nothing is loaded
 * or the data folder is no longer the one the values came from. Setters and deletes touch only
 * memory and raise the dirty flag; Save turns the table into text and replaces the file by way of
 * a temporary one. Helpers that take a Prefs or a PendingLog expect the caller to hold the mutex.
 */
#include "platform/core/player_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/ordered_map.h"
#include "platform/core/paths.h"
#include "platform/json/json_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.json";

// Log lines gathered under the lock and written after it is released, so that a log
// sink may itself use the preferences.
class PendingLog {
 public:
  // Callers declare their PendingLog before the lock_guard. Locals are destroyed in reverse order,
  // so the mutex is released first and these lines are written after it. With the two declarations
  // swapped, a sink that used the preferences would lock the same non-recursive mutex twice.
  ~PendingLog() {
    for (auto& [level, text] : lines_) Debug::Write(level, text);
  }
  void Error(std::string text) { lines_.emplace_back(LogLevel::Error, std::move(text)); }
  void Warning(std::string text) { lines_.emplace_back(LogLevel::Warning, std::move(text)); }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

struct Prefs {
  std::mutex mutex;
  bool loaded = false;
  fs::path folder;  // where the values in memory came from
  OrderedMap<std::string, Value> values;
  // Raised by changes, cleared by a load, a Reload or a successful Save.
  bool dirty = false;
};

Prefs& State() {
  static Prefs* prefs = new Prefs();  // never destroyed: static destructors may still ask
  return *prefs;
}

Json FloatToJson(float value) {
  if (std::isnan(value)) return Json{{"float", "NaN"}};
  if (std::isinf(value)) return Json{{"float", value > 0 ? "Infinity" : "-Infinity"}};
  // The shortest float text read as a double prints as that same short text (0.1f is
  // stored 0.1, not 0.10000000149011612), as long as it reads back as the same float.
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  double shortest = 0.0;
  std::from_chars(buffer, end, shortest);
  // The result is a double even for whole numbers: 2.0f gives the text 2, then the double 2.0,
  // which is dumped as 2.0 and so loads again as a float, not an int.
  return Json(static_cast<float>(shortest) == value ? shortest : static_cast<double>(value));
}

std::optional<Value> JsonToValue(const Json& json) {
  if (json.is_number_integer()) {
    auto n = json.get<std::int64_t>();
    // Unsigned numbers are checked before n is trusted, because a huge one wraps in the signed
    // conversion: 18446744073709551615 would become -1 and pass the range test below.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
      return std::nullopt;
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return Value(static_cast<int>(n));
  }
  if (json.is_number_float()) return Value(static_cast<float>(json.get<double>()));
  if (json.is_string()) return Value(json.get<std::string>());
  // Accepts only the exact shape FloatToJson writes for NaN and the infinities; an object with a
  // second member or another text is rejected.
  if (json.is_object() && json.size() == 1 && json.contains("float") && json["float"].is_string()) {
    const auto& text = json["float"].get_ref<const std::string&>();
    if (text == "NaN") return Value(std::numeric_limits<float>::quiet_NaN());
    if (text == "Infinity") return Value(std::numeric_limits<float>::infinity());
    if (text == "-Infinity") return Value(-std::numeric_limits<float>::infinity());
  }
  return std::nullopt;
}

void SetAside(const fs::path& file, const std::string& reason, PendingLog& log) {
  fs::path bad = file;
  bad += ".bad";
  std::error_code ec;
  // The rename replaces an earlier .bad file, so only the latest corrupt file is kept.
  fs::rename(file, bad, ec);
  if (ec) {
    log.Error("PlayerPrefs: the preferences file " + file.string() + " is corrupt (" + reason +
              "); starting with empty preferences. It could not be moved to " + bad.string() + ": " + ec.message());
  } else {
    log.Error("PlayerPrefs: the preferences file " + file.string() + " is corrupt (" + reason +
              "); starting with empty preferences. The file is kept as " + bad.string());
  }
}

void Load(Prefs& p, const fs::path& folder, PendingLog& log) {
  p.values.clear();
  p.dirty = false;
  // Set before the early returns, so a missing or unreadable file also counts as loaded. The
  // preferences are then simply empty, and the file is not tried again at each call.
  p.loaded = true;
  p.folder = folder;
  fs::path file = folder / kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.Error("PlayerPrefs: cannot open " + file.string() + ": " + std::strerror(errno) +
              "; starting with empty preferences");
    return;
  }
  std::stringstream content;
  content << in.rdbuf();
  Json root;
  try {
    root = json::ParseJsonText(content.str());
  } catch (const Json::exception& e) {
    SetAside(file, e.what(), log);
    return;
  } catch (const json::JsonDepthError& e) {
    SetAside(file, e.what(), log);
    return;
  }
  if (!root.is_object()) {
    SetAside(file, "the top level is not an object", log);
    return;
  }
  // One bad entry does not spoil the rest. It stays in the file until a later Save rewrites it
  // from the table, which no longer has that entry.
  for (const auto& [key, json] : root.items()) {
    if (auto value = JsonToValue(json))
      p.values.insert_or_assign(key, std::move(*value));
    else
      log.Warning("PlayerPrefs: the entry \"" + key + "\" of " + file.string() +
                  " is not a 32-bit int, a float or a string; it is ignored");
  }
}

// Makes sure the values in memory are those of the current data folder.
Prefs& Ensure(PendingLog& log) {
  auto& p = State();
  // Asked for at each call, so the next operation notices a changed folder.
  fs::path folder = PersistentDataPath();
  if (p.loaded && folder == p.folder) return p;
  if (p.loaded && p.dirty)
    log.Warning("PlayerPrefs: unsaved preferences of " + p.folder.string() +
                " are dropped: the persistent data folder is now " + folder.string());
  Load(p, folder, log);
  return p;
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    // write may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
    // remaining 6. An interrupted call is repeated from the same offset.
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// tmp, fsync, rename, then fsync of the folder so that the rename itself is durable.
bool WriteAtomically(const fs::path& file, const std::string& data, PendingLog& log) {
  fs::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log.Error("PlayerPrefs: cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Saved at once, since close may overwrite errno. A close error is reported only when the write
  // and fsync succeeded, so the first failure is the one logged.
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    log.Error("PlayerPrefs: cannot write " + tmp.string() + ": " + std::strerror(error));
    ::unlink(tmp.c_str());
    return false;
  }
  // Both names are in the same folder, so the rename swaps the file in one step and a reader finds
  // either the old content or the new.
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    log.Error("PlayerPrefs: cannot replace " + file.string() + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Best effort: the new file is already in place, so failing to open the folder does not fail the
  // save.
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

namespace {

// One value of a kind in and out; a stored value of another kind reads as the default.
void Store(std::string_view key, Value value) {
  PendingLog log;
  std::lock_guard lock(State().mutex);
  auto& p = Ensure(log);
  // Replaces a value of another kind too, and an existing key keeps its position in the file.
  p.values.insert_or_assign(std::string(key), std::move(value));
  p.dirty = true;
}

template <class T>
T Read(std::string_view key, T defaultValue) {
  PendingLog log;
  std::lock_guard lock(State().mutex);
  const Value* v = Ensure(log).values.get(key);
  // The value is copied out while the lock is still held; v points into the table, and another
  // thread could change it afterwards.
  return v && std::holds_alternative<T>(*v) ? std::get<T>(*v) : defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, Value(value)); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, Value(value)); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store(key, Value(std::string(value))); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  // Converted to std::string so that T is one of the kinds Value can hold, which string_view is
  // not.
  return Read(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PendingLog log;
  std::lock_guard lock(State().mutex);
  return Ensure(log).values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PendingLog log;
  std::lock_guard lock(State().mutex);
  auto& p = Ensure(log);
  // Deleting an absent key leaves the flag alone, so it causes no rewrite.
  if (p.values.erase(key)) p.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  PendingLog log;
  std::lock_guard lock(State().mutex);
  auto& p = Ensure(log);
  // Tested before the clear, after which the table would always look empty.
  if (!p.values.empty()) p.dirty = true;
  p.values.clear();
}

bool PlayerPrefs::Save() {
  PendingLog log;
  std::lock_guard lock(State().mutex);
  auto& p = Ensure(log);
  // With nothing changed no file is written, not even an empty one on a first run.
  if (!p.dirty) return true;
  Json root = Json::object();
  for (const auto& [key, value] : p.values) {
    if (const int* i = std::get_if<int>(&value))
      root[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      root[key] = FloatToJson(*f);
    else
      root[key] = std::get<std::string>(value);
  }
  // Invalid UTF-8 in a string becomes U+FFFD rather than failing the whole save.
  std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // Uses the folder the values were loaded for. On failure the dirty flag stays up, so a later
  // Save tries again.
  if (!WriteAtomically(p.folder / kFileName, text, log)) return false;
  p.dirty = false;
  return true;
}

void PlayerPrefs::Reload() {
  std::lock_guard lock(State().mutex);
  auto& p = State();
  // Nothing is read here; the lowered flag makes the next Ensure load the file, and also keeps it
  // from warning about dropped changes.
  p.loaded = false;
  p.values.clear();
  p.dirty = false;
}

// Follows the current data folder, which may differ from the one in memory until the next
// operation.
fs::path PlayerPrefs::FilePath() { return PersistentDataPath() / kFileName; }

}  // namespace platform
