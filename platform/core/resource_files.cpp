#include "platform/core/resource_files.h"

#include <fstream>
#include <sstream>

namespace platform::resource_files {
namespace fs = std::filesystem;

namespace {
std::string Lower(std::string text) {
  for (auto& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}
}  // namespace

// The game spells one folder two ways ("UI/", "Ui/"), as a case-insensitive file
// system would allow; where several entries match, the first in byte order wins so
// that the choice never depends on the directory's listing order.
std::optional<std::string> OnDisk(const fs::path& root, const std::string& relative) {
  std::error_code ec;
  if (fs::exists(root / relative, ec)) return relative;
  fs::path current = root;
  std::string spelt;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string found;
    if (fs::exists(current / part, ec)) {
      found = part;
    } else {
      const std::string wanted = Lower(part);
      for (fs::directory_iterator it(current, ec), last; !ec && it != last; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Lower(name) == wanted && (found.empty() || name < found)) found = name;
      }
      if (found.empty()) return std::nullopt;
    }
    current /= found;
    spelt += (spelt.empty() ? "" : "/") + found;
  }
  return spelt;
}

bool IsFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace platform::resource_files
