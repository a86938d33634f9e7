#include "platform/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/reflect/codec_math.h"

namespace platform::ui {
namespace {

constexpr Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The colour names rich text accepts, with their usual web values (so "green" is
// the darker #008000 and "lime" the pure one).
constexpr std::array<std::pair<std::string_view, Color>, 22> kNamedColors{{
    {"aqua", Hex(0x00ffff)},    {"black", Hex(0x000000)},    {"blue", Hex(0x0000ff)},      {"brown", Hex(0xa52a2a)},
    {"cyan", Hex(0x00ffff)},    {"darkblue", Hex(0x0000a0)}, {"fuchsia", Hex(0xff00ff)},   {"green", Hex(0x008000)},
    {"grey", Hex(0x808080)},    {"gray", Hex(0x808080)},     {"lightblue", Hex(0xadd8e6)}, {"lime", Hex(0x00ff00)},
    {"magenta", Hex(0xff00ff)}, {"maroon", Hex(0x800000)},   {"navy", Hex(0x000080)},      {"olive", Hex(0x808000)},
    {"orange", Hex(0xffa500)},  {"purple", Hex(0x800080)},   {"red", Hex(0xff0000)},       {"silver", Hex(0xc0c0c0)},
    {"white", Hex(0xffffff)},   {"yellow", Hex(0xffff00)},
}};

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
};

enum class TagKind { Color, Bold, Italic, Size };

// Sizes past this are no size a screen shows; a longer number is not a tag.
constexpr int kLargestSize = 9999;

struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  Color color;
  int size = 0;
  size_t length = 0;  // characters of the tag, brackets included
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr size_t LongestColorName() {
  size_t longest = 0;
  for (const auto& named : kNamedColors) longest = std::max(longest, named.first.size());
  return longest;
}

// The longest body a known tag can have: "color=" and a quoted colour value, a name
// or "#RRGGBBAA". A '>' further on cannot close a known tag, so the reader never
// looks past it; that bound is what keeps a text full of '<' linear.
constexpr size_t kLongestTagBody = 6 + 2 + std::max(LongestColorName(), size_t{9});

// The known tag starting at text[at] == '<', if it is one.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
  const std::string_view window = text.substr(at + 1, kLongestTagBody + 1);
  const size_t close = window.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = window.substr(0, close);
  Tag tag;
  tag.kind = TagKind::Bold;
  tag.length = close + 2;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::string name = Lower(body.substr(0, body.find('=')));
  if (name == "b" && body.size() == 1) return tag.kind = TagKind::Bold, tag;
  if (name == "i" && body.size() == 1) return tag.kind = TagKind::Italic, tag;
  if (name == "size") {
    tag.kind = TagKind::Size;
    if (tag.closing) return body.size() == 4 ? std::optional<Tag>(tag) : std::nullopt;
    if (body.size() <= 5 || body[4] != '=') return std::nullopt;
    std::string_view value = body.substr(5);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.empty() || value.size() > 4) return std::nullopt;
    int size = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return std::nullopt;
      size = size * 10 + (c - '0');
    }
    if (size < 1 || size > kLargestSize) return std::nullopt;
    tag.size = size;
    return tag;
  }
  if (name != "color") return std::nullopt;
  tag.kind = TagKind::Color;
  if (tag.closing) return body.size() == 5 ? std::optional<Tag>(tag) : std::nullopt;
  if (body.size() <= 6 || body[5] != '=') return std::nullopt;
  std::string_view value = body.substr(6);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  auto color = ParseRichTextColor(value);
  if (!color) return std::nullopt;
  tag.color = *color;
  return tag;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
      runs.back().italic == style.italic && runs.back().size == style.size) {
    runs.back().text += text;
    return;
  }
  runs.push_back(TextRun{std::string(text), style.color, style.bold, style.italic, style.size});
}

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    float rgba[4];
    if (!reflect::detail::ParseHexColor(std::string(value), rgba)) return std::nullopt;
    return Color(rgba[0], rgba[1], rgba[2], rgba[3]);
  }
  std::string name = Lower(value);
  for (auto& [n, c] : kNamedColors)
    if (n == name) return c;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor) {
  std::vector<TextRun> runs;
  std::vector<std::pair<TagKind, Style>> open;  // each open tag with the style before it
  // How many of each kind are open: a closing tag with none of its kind open is
  // answered without walking the stack, so the walk below only ever passes tags it
  // then removes, and the whole parse stays linear.
  std::array<size_t, 4> openOfKind{};
  Style style{baseColor};
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    auto tag = ReadTag(text, i);
    if (!tag) {
      ++i;
      continue;
    }
    Style next = style;
    if (tag->closing) {
      // Closes the innermost open tag of its kind; the tags opened inside it close too.
      if (openOfKind[static_cast<size_t>(tag->kind)] == 0) {
        ++i;  // nothing to close: the text stays as written
        continue;
      }
      auto it = open.rbegin();
      while (it->first != tag->kind) ++it;
      next = it->second;
      for (auto closed = open.rbegin(); closed != std::next(it); ++closed)
        --openOfKind[static_cast<size_t>(closed->first)];
      open.erase(std::next(it).base(), open.end());
    } else {
      open.emplace_back(tag->kind, style);
      ++openOfKind[static_cast<size_t>(tag->kind)];
      if (tag->kind == TagKind::Color) next.color = tag->color;
      if (tag->kind == TagKind::Bold) next.bold = true;
      if (tag->kind == TagKind::Italic) next.italic = true;
      if (tag->kind == TagKind::Size) next.size = tag->size;
    }
    Append(runs, text.substr(plainStart, i - plainStart), style);
    style = next;
    i += tag->length;
    plainStart = i;
  }
  Append(runs, text.substr(plainStart), style);
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (auto& run : ParseRichText(text, Color::white())) out += run.text;
  return out;
}

}  // namespace platform::ui
