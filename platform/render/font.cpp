/*
 * Bakes a regular and a bold face into glyph atlases and answers glyph lookups for text layout.
 * The first request for a face locates its file, rasterises fixed character ranges into one bitmap
 * and records each glyph's quad, uv and advance in baked pixels. Callers scale those by wanted
 * size over kBakedSize.
 */
#include "platform/render/font.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include <stb_truetype.h>

#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace platform::render {
namespace {

// Latin with its accented letters, general punctuation (dashes, quotes, the
// ellipsis), and Cyrillic: the languages the game's texts are written in.
constexpr char32_t kRanges[][2] = {{0x20, 0x7E}, {0xA0, 0x17F}, {0x400, 0x4FF}, {0x2010, 0x2027}, {0x20AC, 0x20AC}};
constexpr int kAtlasSize = 1024;

}  // namespace

std::filesystem::path FontFile(int face) {
  const char* name = face == FontAtlas::kBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  auto shipped = ResourcesPath() / "Fonts" / name;
  std::error_code ec;
  // The error_code overload makes a failed check count as absent instead of throwing, so the
  // system folder is tried next.
  if (std::filesystem::exists(shipped, ec)) return shipped;
  return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
}

const FontAtlas& FontAtlas::Get(int face) {
  static std::once_flag once[2];
  static std::unique_ptr<FontAtlas> atlases[2];
  const int i = face == kBold ? 1 : 0;
  // Concurrent first callers wait for one bake. A failed load is kept too, not retried. The index
  // doubles as the face given to FontFile, so kBold must equal 1.
  std::call_once(once[i], [i] { atlases[i].reset(new FontAtlas(FontFile(i))); });
  return *atlases[i];
}

FontAtlas::FontAtlas(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Debug::LogError("The font " + file.string() +
                    " could not be read; texts will not be drawn (install fonts-dejavu-core).");
    return;
  }
  std::vector<std::uint8_t> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) return;
  // Must precede the packing calls it affects. Bitmap detail doubles each way, while offsets and
  // advances stay in baked pixels.
  stbtt_PackSetOversampling(&pack, 2, 2);
  std::vector<std::vector<stbtt_packedchar>> packed;
  for (const auto& r : kRanges) {
    // Both range ends are inclusive: 0x20 to 0x7E makes 95 glyphs.
    packed.emplace_back(r[1] - r[0] + 1);
    stbtt_PackFontRange(&pack, data.data(), 0, kBakedSize, static_cast<int>(r[0]), static_cast<int>(r[1] - r[0] + 1),
                        packed.back().data());
  }
  stbtt_PackEnd(&pack);

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Uses the glyphs' own baked size so line metrics and quads share units; descent stays negative
  // below the baseline.
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
  ascent_ = ascent * scale;
  descent_ = descent * scale;
  lineGap_ = gap * scale;
  width_ = height_ = kAtlasSize;
  for (size_t ri = 0; ri < packed.size(); ++ri) {
    Range range{kRanges[ri][0], {}};
    for (const stbtt_packedchar& c : packed[ri]) {
      Glyph g;
      g.x0 = c.xoff;
      g.x1 = c.xoff2;
      // Offsets of -20 and 4 become y1 = 20 and y0 = -4.
      g.y0 = -c.yoff2;  // stb measures down from the baseline; we measure up
      g.y1 = -c.yoff;
      g.u0 = c.x0 / static_cast<float>(kAtlasSize);
      g.u1 = c.x1 / static_cast<float>(kAtlasSize);
      g.v0 = c.y1 / static_cast<float>(kAtlasSize);  // the quad's bottom edge
      g.v1 = c.y0 / static_cast<float>(kAtlasSize);
      g.advance = c.xadvance;
      range.glyphs.push_back(g);
    }
    ranges_.push_back(std::move(range));
  }
  pixels_ = std::move(pixels);
}

const Glyph* FontAtlas::Find(char32_t codepoint) const {
  for (const auto& r : ranges_)
    if (codepoint >= r.first && codepoint < r.first + r.glyphs.size()) return &r.glyphs[codepoint - r.first];
  // The '?' test ends the recursion, so an atlas that failed to load yields null.
  if (codepoint != U'?') return Find(U'?');
  return nullptr;
}

}  // namespace platform::render
