// The program's --screenshot run end to end: a scene file from the resources is
// loaded, drawn offscreen for a few frames, and its last frame lands in a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/player.h"
#include "platform/testing/offscreen_graphics.h"
#include "platform/testing/temp_folder.h"

namespace platform::render::test {
namespace {

const char* kScene = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -5]},
     "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                  "backgroundColor": {"r": 0, "g": 0, "b": 1, "a": 1}}}]},
    {"name": "Crate",
     "components": [{"type": "MeshFilter", "fields": {"primitive": "Cube"}},
                    {"type": "MeshRenderer", "fields": {"materials": [{"$asset": "Materials/Red"}]}}]},
    {"name": "Sun", "transform": {"euler": [0, 0, 0]},
     "components": [{"type": "Light", "fields": {"intensity": 1}}]}
  ]
})";

TEST(Screenshot, TheLastFrameOfAnOffscreenRunIsWrittenAsAPng) {
  {  // the run needs a context; without one, say so rather than fail
    std::string why;
    if (!platform::testing::OffscreenGraphics::Open(8, 8, &why)) GTEST_SKIP() << "No offscreen GL context: " << why;
  }
  const auto root = platform::testing::UniqueTempFolder("vantrels-shot");
  std::filesystem::create_directories(root / "resources" / "Scenes");
  std::filesystem::create_directories(root / "resources" / "Materials");
  std::ofstream(root / "resources" / "Scenes" / "Shot.json") << kScene;
  std::ofstream(root / "resources" / "Materials" / "Red.json")
      << R"({"shader": "Standard", "colors": {"_Color": "#FF0000"}})";
  SetResourcesPath(root / "resources");

  PlayerOptions options;
  options.firstScene = "Shot";
  options.frames = 10;
  options.dataDir = root / "data";
  options.screenshot = root / "shot.png";
  const int code = RunPlayer(options);
  SetResourcesPath({});
  ASSERT_EQ(code, 0);

  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load((root / "shot.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << "a PNG was written";
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  auto at = [&](int x, int y) { return pixels + (static_cast<size_t>(y) * w + x) * 4; };
  EXPECT_GT(at(270, 480)[0], 200) << "the lit red cube in the middle";
  EXPECT_LT(at(270, 480)[2], 60);
  EXPECT_EQ(at(5, 5)[2], 255) << "the camera's background in the corner";
  stbi_image_free(pixels);
  std::filesystem::remove_all(root);
}

TEST(Screenshot, WithoutAGlContextTheRunSaysWhatFailedAndExitsWithThree) {
  // With no EGL vendor to load, no context can be made. glvnd reads this once, when
  // EGL is first used in the process: ctest runs each test in a process of its own.
  ::setenv("__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent", 1);
  {
    std::string why;
    if (platform::testing::OffscreenGraphics::Open(8, 8, &why)) {
      ::unsetenv("__EGL_VENDOR_LIBRARY_DIRS");
      GTEST_SKIP() << "EGL was already set up in this process, so it cannot be made to fail";
    }
  }
  const auto root = platform::testing::UniqueTempFolder("vantrels-noshot");
  std::filesystem::create_directories(root / "resources" / "Scenes");
  std::ofstream(root / "resources" / "Scenes" / "Shot.json") << R"({"objects": []})";
  SetResourcesPath(root / "resources");
  std::vector<std::string> errors;
  const int sink = Debug::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  });
  PlayerOptions options;
  options.firstScene = "Shot";
  options.frames = 1;
  options.dataDir = root / "data";
  options.screenshot = root / "shot.png";
  const int code = RunPlayer(options);
  Debug::RemoveSink(sink);
  SetResourcesPath({});
  ::unsetenv("__EGL_VENDOR_LIBRARY_DIRS");
  std::filesystem::remove_all(root);
  EXPECT_EQ(code, 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No offscreen GL context"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("--headless"), std::string::npos) << "says what to try";
  EXPECT_FALSE(std::filesystem::exists(root / "shot.png"));
}

}  // namespace
}  // namespace platform::render::test
