#pragma once
// The UI's font: DejaVu Sans (regular and bold) baked once into glyph atlases with
// stb_truetype. Glyphs are baked at one size with oversampling and scaled to the
// size asked for; the UI's sizes (12 to 90 px) stay sharp enough that way, and one
// atlas per face keeps every text of a canvas in one texture.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::render {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen, baked pixels, y up
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v down
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr int kRegular = 0;
  static constexpr int kBold = 1;
  static constexpr float kBakedSize = 32.0f;

  // The face, baked on first use. A missing font file logs an error once and
  // gives an atlas without glyphs: texts then draw nothing rather than crash.
  static const FontAtlas& Get(int face);

  bool ok() const { return !pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // one byte a texel
  // Baked-size metrics: ascent above and descent below the baseline (descent < 0).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  // The glyph of a code point, else that of "?", else none.
  const Glyph* Find(char32_t codepoint) const;

 private:
  explicit FontAtlas(const std::filesystem::path& file);
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  struct Range {
    char32_t first;
    std::vector<Glyph> glyphs;
  };
  std::vector<Range> ranges_;
};

// The font files, from the resources' "Fonts" folder when a build ships its own,
// else the system's fonts-dejavu-core.
std::filesystem::path FontFile(int face);

}  // namespace platform::render
