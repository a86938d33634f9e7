// vantrels: the game. Options are few; everything else is tuned by resources.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/player.h"

namespace {

// Turns the command line into a platform::PlayerOptions and hands it to platform::RunPlayer, whose
// result becomes the exit status. Arguments are read from left to right, and an option that needs
// a value takes the argument after it. A bad argument ends the program with status 2 and a line on
// stderr before the player starts, while help goes to stdout and returns 0.
void PrintHelp() {
  std::puts(
      "Usage: vantrels [options]\n"
      "  --headless        run without a window (and without any GL)\n"
      "  --screenshot FILE render offscreen, no display needed, and write the last\n"
      "                    frame to FILE as a PNG (with --frames or --seconds)\n"
      "  --frames N        stop after N frames\n"
      "  --seconds S       stop after S seconds\n"
      "  --scene NAME      start with the scene NAME instead of the splash\n"
      "  --data-dir DIR    keep the save, cache, preferences and log in DIR\n"
      "  --help            show this text");
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  // The end pointer must reach the terminator, so 30x fails because strtod stops at the x. The
  // comparison turns away negative numbers and NaN.
  return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::PlayerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto needValue = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vantrels: %s needs a value\n", name);
        std::exit(2);
      }
      // i is captured by reference, so this also keeps the loop from reading the value as an
      // option: in --frames 30 --headless, i goes from 1 to 2 here and the loop continues at 3.
      return argv[++i];
    };
    double number = 0;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--screenshot") {
      options.screenshot = needValue("--screenshot");
    } else if (arg == "--frames") {
      if (!ParseNumber(needValue("--frames"), number)) {
        std::fprintf(stderr, "vantrels: --frames needs a whole number\n");
        return 2;
      }
      options.frames = static_cast<long>(number);
    } else if (arg == "--seconds") {
      if (!ParseNumber(needValue("--seconds"), number)) {
        std::fprintf(stderr, "vantrels: --seconds needs a number\n");
        return 2;
      }
      options.seconds = number;
    } else if (arg == "--scene") {
      options.firstScene = needValue("--scene");
    } else if (arg == "--data-dir") {
      options.dataDir = needValue("--data-dir");
    } else {
      std::fprintf(stderr, "vantrels: unknown option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }
  // Checked after the loop because the options may come in either order.
  if (options.screenshot && !options.frames && !options.seconds) {
    std::fprintf(stderr, "vantrels: --screenshot needs --frames N or --seconds S to know which frame to write\n");
    return 2;
  }
  return platform::RunPlayer(options);
}
