#pragma once
// A temporary folder name of its own for each call: ctest runs tests as parallel
// processes, so a fixed name under the temp folder would be shared between them.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace platform::testing {

inline std::filesystem::path UniqueTempFolder(const std::string& name) {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace platform::testing
