/*
 * Turns a resource name into a PNG path and reads picture sizes from the files, remembering each
 * answer for the life of the process.
 */
#include "platform/render/texture_files.h"

#include <mutex>
#include <unordered_map>

#include <stb_image.h>

#include "platform/core/paths.h"

namespace platform::render {

std::optional<std::filesystem::path> FindTextureFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  // The direct path wins over the one under Sprites. The error code overload makes an unreadable
  // path count as absent instead of throwing.
  for (auto candidate : {ResourcesPath() / (name + ".png"), ResourcesPath() / "Sprites" / (name + ".png")})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return std::nullopt;
}

std::optional<glm::ivec2> TextureSize(const std::string& name) {
  // Asked every frame for each sliced image: the answer is kept per name.
  static std::mutex mutex;
  static std::unordered_map<std::string, std::optional<glm::ivec2>> known;
  std::lock_guard lock(mutex);
  if (auto it = known.find(name); it != known.end()) return it->second;
  std::optional<glm::ivec2> size;
  if (auto file = FindTextureFile(name)) {
    int w = 0, h = 0, n = 0;
    if (stbi_info(file->string().c_str(), &w, &h, &n)) size = glm::ivec2(w, h);
  }
  // Failures are kept too, so a file added after a failed lookup is not noticed.
  known.emplace(name, size);
  return size;
}

}  // namespace platform::render
