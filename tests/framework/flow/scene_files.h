#pragma once
// A resources folder of the test's own scenes, used instead of the built-in one
// while it lives.
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/paths.h"

namespace flowtest {

class SceneFiles {
 public:
  SceneFiles() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("vantrels-flow-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "Scenes");
    platform::SetResourcesPath(root_);
  }
  ~SceneFiles() {
    platform::SetResourcesPath({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  SceneFiles(const SceneFiles&) = delete;
  SceneFiles& operator=(const SceneFiles&) = delete;

  void Write(const std::string& scene, const std::string& json) const {
    std::ofstream(root_ / "Scenes" / (scene + ".json")) << json;
  }
  // A scene of one empty object named after it.
  void WriteEmpty(const std::string& scene) const { Write(scene, R"({"objects":[{"name":")" + scene + R"(Root"}]})"); }

 private:
  std::filesystem::path root_;
};

}  // namespace flowtest
