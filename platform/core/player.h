#pragma once
// The real program's engine: boots the platform, loads the first scene and runs the
// frame loop at the target frame rate until quit, a frame limit or a time limit.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct PlayerOptions {
  bool headless = false;
  // Renders offscreen (no display needed) and writes the last frame here as a PNG.
  std::optional<std::filesystem::path> screenshot;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> dataDir;
  std::string firstScene = "Splash";
};

// Returns the process exit code: 0 on a clean quit, 2 when the first scene is
// missing or malformed, 3 when no window or GL context could be made (or the
// screenshot could not be written).
int RunPlayer(const PlayerOptions& options);

}  // namespace platform
