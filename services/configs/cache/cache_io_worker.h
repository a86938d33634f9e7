#pragma once
// Reads and writes "cache.dat" in the persistent data folder. A write goes to
// "cache.dat.tmp" first and is committed by renames, keeping the previous file as
// "cache.dat.bak", so a failed write never leaves a half-written cache behind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Cadmora::Configs {

class CacheIoWorker {
 public:
  static constexpr const char* FileName = "cache.dat";

  CacheIoWorker();  // in the persistent data folder
  explicit CacheIoWorker(std::filesystem::path folder);

  const std::filesystem::path& filename() const { return filename_; }

  // The file's bytes, or none when it does not exist. Throws when it cannot be read.
  std::optional<std::vector<std::uint8_t>> Read() const;
  // False (and logged) when the write or its commit failed.
  bool Write(const std::vector<std::uint8_t>& bytes) const;

  static void SafeWriteFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path);
  static void SafeCommitFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                             const std::filesystem::path& backup);

 private:
  std::filesystem::path filename_;
};

}  // namespace Cadmora::Configs
