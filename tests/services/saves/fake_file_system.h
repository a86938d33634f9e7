/*
 * Keeps files in a map from path text to bytes, so save code can run without a disk. Apart from
 * Exists, each operation first passes through Check, which records it and throws if its text is
 * listed in failing. A test seeds the files, picks the step that breaks and reads the order of
 * operations afterwards.
 */
#pragma once
// An in-memory file system whose operations can be made to fail one by one.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/saves/worker/save_file_system.h"

namespace Cadmora::Saves::Testing {

class FakeFileSystem final : public Worker::ISaveFileSystem {
 public:
  std::map<std::string, Worker::Bytes> files;
  std::vector<std::string> operations;
  // "move <from>", "replace <from>", "write <path>", "delete <path>", "copy <from>", "read <path>"
  std::set<std::string> failing;

  // Neither recorded nor able to fail. Paths are matched as text, so two spellings of one path are
  // two files.
  bool Exists(const Worker::fs::path& path) override { return files.count(path.string()) > 0; }
  std::optional<Worker::Bytes> ReadAll(const Worker::fs::path& path) override {
    Check("read " + path.string());
    auto it = files.find(path.string());
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  void WriteAll(const Worker::fs::path& path, const Worker::Bytes& bytes) override {
    Check("write " + path.string());
    files[path.string()] = bytes;
  }
  void Move(const Worker::fs::path& from, const Worker::fs::path& to) override {
    Check("move " + from.string());
    // Both checks come before any change, so a refused move leaves the files as they were. Replace
    // differs in overwriting an existing target.
    if (!Exists(from)) throw std::runtime_error("no file " + from.string());
    if (Exists(to)) throw std::runtime_error("exists " + to.string());
    files[to.string()] = files[from.string()];
    files.erase(from.string());
  }
  void Replace(const Worker::fs::path& from, const Worker::fs::path& to) override {
    Check("replace " + from.string());
    if (!Exists(from)) throw std::runtime_error("no file " + from.string());
    files[to.string()] = files[from.string()];
    files.erase(from.string());
  }
  void Copy(const Worker::fs::path& from, const Worker::fs::path& to) override {
    Check("copy " + from.string());
    files[to.string()] = files.at(from.string());
  }
  void Delete(const Worker::fs::path& path) override {
    Check("delete " + path.string());
    files.erase(path.string());
  }

 private:
  void Check(const std::string& operation) {
    // Recorded before the throw, so failed attempts are listed too; an entry in failing keeps
    // failing until it is removed.
    operations.push_back(operation);
    if (failing.count(operation)) throw std::runtime_error("injected failure: " + operation);
  }
};

}  // namespace Cadmora::Saves::Testing
