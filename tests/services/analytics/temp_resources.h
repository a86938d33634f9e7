#pragma once
// A resources folder of the test's own, in place of the built-in one while it
// lives: settings assets written by the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/resources.h"

namespace Cadmora::Analytics::Testing {

class TempResources {
 public:
  TempResources() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrels-analytics-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    platform::Resources::SetRoot(root_);
  }
  ~TempResources() {
    platform::Resources::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  // Writes "<path>.json"; the resources cache is dropped so the next load sees it.
  void Write(const std::string& path, const std::string& json) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
    platform::Resources::ClearCache();
  }

 private:
  std::filesystem::path root_;
};

}  // namespace Cadmora::Analytics::Testing
