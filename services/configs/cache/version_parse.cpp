// Version texts come from the build and from old preferences, so the parser is
// lenient: a piece that is not a number counts as 0 rather than failing the start.
#include <cctype>
#include <charconv>
#include <string_view>

#include "services/configs/cache/version_provider.h"

namespace Cadmora::Configs {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal int with optional surrounding white space and sign; 0 otherwise
// (also when it does not fit in an int).
int ReadPiece(std::string_view piece) {
  while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return 0;
  int value = 0;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return 0;
  return value;
}

}  // namespace

AppVersion VersionProvider::Parse(std::string_view text) {
  if (text.empty()) return AppVersion();
  int pieces[3] = {0, 0, 0};
  int index = 0;
  size_t start = 0;
  while (index < 3) {
    const size_t dot = text.find('.', start);
    const std::string_view piece =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    pieces[index++] = ReadPiece(piece);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return AppVersion(pieces[0], pieces[1], pieces[2]);
}

}  // namespace Cadmora::Configs
