/*
 * Loads and stores the cache file as raw bytes. Write goes through SafeWriteFile, which fills a
 * temporary file, and SafeCommitFile, which swaps it in by renames. Read reports failure by
 * throwing, Write by its result.
 */
#include "services/configs/cache/cache_io_worker.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

namespace fs = std::filesystem;

CacheIoWorker::CacheIoWorker() : CacheIoWorker(platform::PersistentDataPath()) {}

CacheIoWorker::CacheIoWorker(fs::path folder) : filename_(std::move(folder) / FileName) {}

std::optional<std::vector<std::uint8_t>> CacheIoWorker::Read() const {
  std::error_code error;
  // With an error code, exists does not throw; a failed check gives false and so counts as no
  // file.
  if (!fs::exists(filename_, error)) return std::nullopt;
  std::ifstream in(filename_, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open " + filename_.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Cannot read " + filename_.string());
  return bytes;
}

bool CacheIoWorker::Write(const std::vector<std::uint8_t>& bytes) const {
  try {
    SafeWriteFile(bytes, filename_);
    return true;
  } catch (...) {
    platform::Debug::LogError("Failed to write config cache " + filename_.string() + ": " +
                              DescribeException(std::current_exception()));
    return false;
  }
}

void CacheIoWorker::SafeWriteFile(const std::vector<std::uint8_t>& bytes, const fs::path& path) {
  fs::path tmp = path;
  // Appends to the whole name, giving "cache.dat.tmp" in the same folder, so the commit is a
  // rename within one directory.
  tmp += ".tmp";
  {
    // The inner block closes the stream before the commit, since some systems refuse to rename an
    // open file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot open " + tmp.string() + " for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the check below and not
    // unnoticed in the destructor.
    out.flush();
    if (!out) throw std::runtime_error("Cannot write " + tmp.string());
  }
  fs::path backup = path;
  backup += ".bak";
  SafeCommitFile(tmp, path, backup);
}

void CacheIoWorker::SafeCommitFile(const fs::path& source, const fs::path& destination, const fs::path& backup) {
  fs::remove(backup);  // a missing backup is no error
  // The first write has no earlier file to set aside.
  if (fs::exists(destination)) fs::rename(destination, backup);
  try {
    fs::rename(source, destination);
  } catch (...) {
    std::error_code ignored;
    // Puts the previous file back; the error code keeps a failure here from replacing the
    // exception rethrown below.
    if (fs::exists(backup, ignored)) fs::rename(backup, destination, ignored);
    throw;
  }
}

}  // namespace Cadmora::Configs
