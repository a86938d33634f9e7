#pragma once
// The few file operations the save needs, behind an interface so that a test can
// make any one of them fail (a full disk, a move refused by the system).
#include <filesystem>
#include <optional>

#include "platform/crypto/bytes.h"

namespace Cadmora::Saves::Worker {

namespace fs = std::filesystem;
using platform::crypto::Bytes;

class ISaveFileSystem {
 public:
  virtual ~ISaveFileSystem() = default;
  virtual bool Exists(const fs::path& path) = 0;
  // Absent when the file does not exist; throws when it exists but cannot be read.
  virtual std::optional<Bytes> ReadAll(const fs::path& path) = 0;
  // Replaces the file; throws on failure.
  virtual void WriteAll(const fs::path& path, const Bytes& bytes) = 0;
  // Renames, replacing nothing: the destination must not exist. Throws on failure.
  virtual void Move(const fs::path& from, const fs::path& to) = 0;
  // Renames over the destination in one step: a reader sees the old file or the
  // new one, never none. Throws on failure (the destination is then unchanged).
  virtual void Replace(const fs::path& from, const fs::path& to) = 0;
  virtual void Copy(const fs::path& from, const fs::path& to) = 0;  // replaces `to`
  virtual void Delete(const fs::path& path) = 0;                    // a missing file is not an error
};

class RealSaveFileSystem final : public ISaveFileSystem {
 public:
  bool Exists(const fs::path& path) override;
  std::optional<Bytes> ReadAll(const fs::path& path) override;
  void WriteAll(const fs::path& path, const Bytes& bytes) override;
  void Move(const fs::path& from, const fs::path& to) override;
  void Replace(const fs::path& from, const fs::path& to) override;
  void Copy(const fs::path& from, const fs::path& to) override;
  void Delete(const fs::path& path) override;
};

}  // namespace Cadmora::Saves::Worker
