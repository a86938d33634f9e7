// Replays stored inputs through one fuzz target, for the ordinary test build:
//   <target> DIR|FILE...           runs every file (folders recursively); fails on
//                                  an empty corpus, so a lost folder cannot pass
//   <target> --write-seeds DIR     writes the target's own seeds into DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Inputs(const fs::path& at) {
  std::vector<fs::path> out;
  if (fs::is_regular_file(at)) return {at};
  for (const auto& entry : fs::recursive_directory_iterator(at))
    if (entry.is_regular_file()) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
    fs::create_directories(argv[2]);
    for (const auto& seed : fuzz::Seeds()) {
      std::ofstream out(fs::path(argv[2]) / ("seed-" + seed.name), std::ios::binary | std::ios::trunc);
      out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
    }
    return 0;
  }
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& file : Inputs(argv[i])) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "replay %s (%zu bytes)\n", file.filename().c_str(), bytes.size());
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  // The seeds run too, so a target whose corpus was not regenerated still checks them.
  for (const auto& seed : fuzz::Seeds()) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.bytes.data()), seed.bytes.size());
  }
  if (count == 0) {
    std::fprintf(stderr, "no stored inputs found\n");
    return 1;
  }
  std::fprintf(stderr, "%zu stored inputs replayed\n", count);
  return 0;
}
