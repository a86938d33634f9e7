/*
 * Does the disk work of a save, and reports failed reads, writes, moves and deletes as exceptions
 * naming the path. A lasting write takes two calls: WriteAll fills and flushes a temporary file,
 * then Replace renames it over the target and flushes the folder. Until the rename, the old file
 * stays whole.
 */
#include "services/saves/worker/save_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Cadmora::Saves::Worker {
namespace {

// Reads errno, so it must be called before another call can change it.
[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  throw std::runtime_error(what + " '" + path.string() + "': " + std::strerror(errno));
}

}  // namespace

bool RealSaveFileSystem::Exists(const fs::path& path) {
  // The error code overload does not throw: a missing path, a directory or a path that cannot be
  // examined gives false.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<Bytes> RealSaveFileSystem::ReadAll(const fs::path& path) {
  if (!Exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot open", path);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail("cannot read", path);
  return bytes;
}

void RealSaveFileSystem::WriteAll(const fs::path& path, const Bytes& bytes) {
  // Written and flushed to the disk before the caller renames it into place, so
  // a crash never leaves a renamed but empty save.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", path);
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part: of 1000 bytes it may take 600, and the next turn sends the
    // remaining 400 from offset 600.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close can overwrite errno, and Fail must report the error of the write.
      int saved = errno;
      ::close(fd);
      errno = saved;
      Fail("cannot write", path);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    Fail("cannot flush", path);
  }
  if (::close(fd) != 0) Fail("cannot close", path);
}

void RealSaveFileSystem::Move(const fs::path& from, const fs::path& to) {
  // rename would silently replace an existing file on this platform.
  if (Exists(to)) throw std::runtime_error("cannot move '" + from.string() + "': '" + to.string() + "' already exists");
  std::error_code error;
  fs::rename(from, to, error);
  if (error)
    throw std::runtime_error("cannot move '" + from.string() + "' to '" + to.string() + "': " + error.message());
}

void RealSaveFileSystem::Replace(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace '" + to.string() + "' with", from);
  // The rename itself reaches the disk with its folder.
  fs::path folder = to.parent_path().empty() ? fs::path(".") : to.parent_path();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened does not fail the call, as the rename has already taken effect.
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void RealSaveFileSystem::Copy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error)
    throw std::runtime_error("cannot copy '" + from.string() + "' to '" + to.string() + "': " + error.message());
}

void RealSaveFileSystem::Delete(const fs::path& path) {
  std::error_code error;
  // A file already gone is not an error here: remove returns false and leaves the code clear.
  fs::remove(path, error);
  if (error) throw std::runtime_error("cannot delete '" + path.string() + "': " + error.message());
}

}  // namespace Cadmora::Saves::Worker
