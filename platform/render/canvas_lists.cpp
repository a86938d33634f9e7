// The UI canvas as triangles: each graphic of the UI draw list becomes vertices in
// screen pixels, batched while consecutive graphics sample the same texture.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/render/font.h"
#include "platform/render/frame_list.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_files.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform::render {
namespace {

// The graphic's rectangle as a parallelogram on screen: a point (x, y) in the
// rectangle's own pixels (0..w, 0..h from its bottom-left corner) maps through it,
// so rotated and scaled rectangles draw as laid out.
struct Frame {
  glm::vec2 origin, ux, uy;  // screen position of (0, 0) and of one pixel along x and y
  float w = 0, h = 0;        // the rectangle's size in screen pixels

  explicit Frame(const std::array<glm::vec3, 4>& c) {
    origin = glm::vec2(c[0]);
    const glm::vec2 ex = glm::vec2(c[3]) - origin, ey = glm::vec2(c[1]) - origin;
    w = glm::length(ex);
    h = glm::length(ey);
    ux = w > 0 ? ex / w : glm::vec2(1, 0);
    uy = h > 0 ? ey / h : glm::vec2(0, 1);
  }
  glm::vec2 At(float x, float y) const { return origin + ux * x + uy * y; }
};

class Writer {
 public:
  explicit Writer(FrameList& out) : out_(out) {}

  // The mask rectangle of the graphics that follow, if any.
  void Clip(const std::optional<Rect>& clip) { clip_ = clip; }
  // The camera pass (-1: none, an overlay) and depth of the graphics that follow.
  void Target(int pass, float depth) {
    pass_ = pass;
    depth_ = depth;
  }

  void Use(UiTextureKind kind, const std::string& sprite = {}, int font = 0) {
    const bool clipped = clip_.has_value();
    const Rect clip = clip_.value_or(Rect{});
    if (!out_.uiBatches.empty()) {
      UiBatch& last = out_.uiBatches.back();
      if (last.kind == kind && last.font == font && last.sprite == sprite && last.clipped == clipped &&
          (!clipped || last.clip == clip) && last.pass == pass_ && last.depth == depth_)
        return;
      if (last.count == 0) {
        last.kind = kind;
        last.sprite = sprite;
        last.font = font;
        last.clipped = clipped;
        last.clip = clip;
        last.pass = pass_;
        last.depth = depth_;
        return;
      }
    }
    out_.uiBatches.push_back(
        UiBatch{kind, sprite, font, static_cast<int>(out_.uiVertices.size()), 0, clipped, clip, pass_, depth_});
  }
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    out_.uiVertices.push_back(a);
    out_.uiVertices.push_back(b);
    out_.uiVertices.push_back(c);
    out_.uiBatches.back().count += 3;
  }
  // Screen positions p0..p3 counter-clockwise from the bottom-left, with their uv.
  void Quad(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color) {
    const UiVertex v[4] = {{p[0], uv[0], color}, {p[1], uv[1], color}, {p[2], uv[2], color}, {p[3], uv[3], color}};
    Triangle(v[0], v[1], v[2]);
    Triangle(v[0], v[2], v[3]);
  }
  // An axis-aligned piece of the frame [x0, x1] x [y0, y1] with uv [u0, u1] x [v0, v1].
  void Piece(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
             const glm::vec4& color) {
    if (x1 <= x0 || y1 <= y0) return;
    const glm::vec2 p[4] = {f.At(x0, y0), f.At(x1, y0), f.At(x1, y1), f.At(x0, y1)};
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(p, uv, color);
  }

 private:
  FrameList& out_;
  std::optional<Rect> clip_;
  int pass_ = -1;
  float depth_ = 0.0f;
};

// Where a root canvas draws: as an overlay (pass -1), in a camera's pass at the
// window depth of its plane, or not at all (world space, or a camera that is not
// drawing this frame).
struct CanvasTarget {
  bool drawn = true;
  int pass = -1;
  float depth = 0.0f;
};

CanvasTarget TargetOf(const ui::Canvas* root, const FrameList& frame) {
  if (!root || root->renderMode() == ui::RenderMode::WorldSpace) return {false};
  if (root->renderMode() == ui::RenderMode::ScreenSpaceOverlay) return {};
  const Camera* camera = root->worldCamera();
  if (!camera) return {};  // no camera to draw through: an overlay
  for (size_t i = 0; i < frame.passes.size(); ++i) {
    const CameraPass& pass = frame.passes[i];
    if (pass.camera != camera) continue;
    const glm::vec4 clip = pass.projection * glm::vec4(0.0f, 0.0f, -root->planeDistance(), 1.0f);
    const float ndc = clip.w != 0.0f ? clip.z / clip.w : 2.0f;
    if (!(ndc >= -1.0f && ndc <= 1.0f)) return {false};  // the plane lies outside the camera's range
    return {true, static_cast<int>(i), ndc * 0.5f + 0.5f};
  }
  return {false};
}

// Nine pieces: the corners keep the border's pixels, the edges stretch one way and
// the middle both. Borders wider than the rectangle shrink in proportion so that
// opposite borders meet instead of overlapping.
void Sliced(Writer& w, const Frame& f, const glm::vec4& border, glm::ivec2 size, float pixelScale,
            const glm::vec4& color) {
  float l = border.x * pixelScale, b = border.y * pixelScale, r = border.z * pixelScale, t = border.w * pixelScale;
  if (l + r > f.w && l + r > 0) {
    const float k = f.w / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > f.h && b + t > 0) {
    const float k = f.h / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {0, l, f.w - r, f.w}, ys[4] = {0, b, f.h - t, f.h};
  const float us[4] = {0, border.x / size.x, 1 - border.z / size.x, 1};
  const float vs[4] = {0, border.y / size.y, 1 - border.w / size.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      w.Piece(f, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], color);
}

// Where a ray from `c` at `angle` (radians, counter-clockwise from +x) leaves the
// box [0, w] x [0, h].
glm::vec2 BoxExit(glm::vec2 c, float angle, float w, float h) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (w - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (h - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return c + d * std::max(0.0f, t);
}

void Filled(Writer& w, const Frame& f, const ui::Image& image, const glm::vec4& color) {
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  using M = ui::Image::FillMethod;
  const int origin = image.fillOrigin();
  switch (image.fillMethod()) {
    case M::Horizontal:
      if (origin == 1)
        w.Piece(f, f.w * (1 - amount), 0, f.w, f.h, 1 - amount, 0, 1, 1, color);
      else
        w.Piece(f, 0, 0, f.w * amount, f.h, 0, 0, amount, 1, color);
      return;
    case M::Vertical:
      if (origin == 1)
        w.Piece(f, 0, f.h * (1 - amount), f.w, f.h, 0, 1 - amount, 1, 1, color);
      else
        w.Piece(f, 0, 0, f.w, f.h * amount, 0, 0, 1, amount, color);
      return;
    default: break;
  }
  // Radial: a fan about a centre sweeping `amount` of the full turn. The centre and
  // start direction follow the origin: 360 from the bottom, right, top or left
  // edge's middle direction; 180 about an edge's middle; 90 about a corner.
  glm::vec2 centre(f.w * 0.5f, f.h * 0.5f);
  float start = 0, turn = 2 * Mathf::PI;
  const float quarter = Mathf::PI / 2;
  if (image.fillMethod() == M::Radial360) {
    start = -quarter + (origin & 3) * quarter;  // bottom, right, top, left
  } else if (image.fillMethod() == M::Radial180) {
    turn = Mathf::PI;
    const glm::vec2 mids[4] = {{f.w * 0.5f, 0}, {0, f.h * 0.5f}, {f.w * 0.5f, f.h}, {f.w, f.h * 0.5f}};
    centre = mids[origin & 3];
    start = (origin & 3) * quarter;  // from the right of the bottom edge, and so on round
  } else {
    turn = quarter;
    const glm::vec2 corners[4] = {{0, 0}, {0, f.h}, {f.w, f.h}, {f.w, 0}};
    centre = corners[origin & 3];
    start = (origin & 3) * -quarter + quarter;  // bottom-left sweeps from up toward right
  }
  // Clockwise sweeps run toward smaller angles.
  const float sign = image.fillClockwise() ? -1.0f : 1.0f;
  if (image.fillMethod() == M::Radial180 || image.fillMethod() == M::Radial90) {
    // For the half and quarter fills the sweep starts at the far side when clockwise,
    // so the filled part grows from the origin side the same way the engine's does.
    if (image.fillClockwise()) start += turn;
  }
  const float sweep = turn * amount;
  const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount * turn / (2 * Mathf::PI))));
  auto vertex = [&](glm::vec2 p) {
    return UiVertex{f.At(p.x, p.y), {f.w > 0 ? p.x / f.w : 0, f.h > 0 ? p.y / f.h : 0}, color};
  };
  const UiVertex c = vertex(centre);
  glm::vec2 prev = BoxExit(centre, start, f.w, f.h);
  for (int i = 1; i <= steps; ++i) {
    const glm::vec2 next = BoxExit(centre, start + sign * sweep * i / steps, f.w, f.h);
    // Fine steps keep the chords that cut across the rectangle's corners short.
    w.Triangle(c, vertex(prev), vertex(next));
    prev = next;
  }
}

// The sprite repeated at its own size from the rectangle's bottom-left corner; the
// last row and column show the part of a tile that fits. A sprite so small that the
// tiles would run into the tens of thousands is drawn at a larger tile size instead.
void Tiled(Writer& w, const Frame& f, glm::ivec2 size, float pixelScale, const glm::vec4& color) {
  constexpr float kMostTilesPerSide = 128.0f;
  float tw = std::max(1e-3f, size.x * pixelScale), th = std::max(1e-3f, size.y * pixelScale);
  tw = std::max(tw, f.w / kMostTilesPerSide);
  th = std::max(th, f.h / kMostTilesPerSide);
  for (float y = 0; y < f.h; y += th) {
    const float y1 = std::min(f.h, y + th);
    for (float x = 0; x < f.w; x += tw) {
      const float x1 = std::min(f.w, x + tw);
      w.Piece(f, x, y, x1, y1, 0, 0, (x1 - x) / tw, (y1 - y) / th, color);
    }
  }
}

// The part of the frame a sprite of `size` covers at its own proportions: the
// rectangle shrunk along one side, placed by the rectangle's pivot.
Frame PreservedAspect(const Frame& f, glm::ivec2 size, glm::vec2 pivot) {
  if (size.x <= 0 || size.y <= 0 || f.w <= 0 || f.h <= 0) return f;
  const float sprite = static_cast<float>(size.x) / static_cast<float>(size.y);
  Frame out = f;
  if (sprite > f.w / f.h) {
    out.h = f.w / sprite;
    out.origin = f.At(0, (f.h - out.h) * pivot.y);
  } else {
    out.w = f.h * sprite;
    out.origin = f.At((f.w - out.w) * pivot.x, 0);
  }
  return out;
}

void ImageQuads(Writer& w, const ui::Image& image, const Frame& frame, const glm::vec4& color, float pixelScale) {
  const auto& sprite = image.sprite();
  std::string name = sprite ? sprite->name() : std::string();
  const std::optional<glm::ivec2> size = name.empty() ? std::nullopt : TextureSize(name);
  if (!size) name.clear();  // an unknown picture draws as its plain colour
  w.Use(name.empty() ? UiTextureKind::White : UiTextureKind::Sprite, name);
  using T = ui::Image::Type;
  // Only whole and filled pictures keep their proportions; sliced and tiled ones
  // are made to fill their rectangle.
  const bool keepAspect = image.preserveAspect() && size && (image.type() == T::Simple || image.type() == T::Filled);
  const ui::RectTransform* rect = image.rectTransform();
  const Frame f = keepAspect ? PreservedAspect(frame, *size, rect ? rect->pivot() : glm::vec2(0.5f)) : frame;
  if (image.type() == T::Filled) {
    Filled(w, f, image, color);
  } else if (image.type() == T::Sliced && size && sprite && sprite->border != glm::vec4(0.0f)) {
    Sliced(w, f, sprite->border, *size, pixelScale, color);
  } else if (image.type() == T::Tiled && size) {
    Tiled(w, f, *size, pixelScale, color);
  } else {
    w.Piece(f, 0, 0, f.w, f.h, 0, 0, 1, 1, color);
  }
}

// UTF-8 to code points; a malformed byte shows as U+FFFD's stand-in "?".
void Decode(const std::string& s, std::vector<char32_t>& out) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
}

struct Letter {
  char32_t cp;
  int run;
};

// A text broken into lines at one base size: what is drawn, and whether it fits.
class TextLayout {
 public:
  struct Line {
    size_t begin, end;
    float width;
    float scale;  // the largest letter scale on the line: its height and baseline follow it
  };

  TextLayout(const std::vector<ui::TextRun>& runs, const std::vector<Letter>& letters, const FontAtlas& regular,
             float baseSize, float pixelScale, float width, float height)
      : runs_(runs), letters_(letters), regular_(regular), bold_(FontAtlas::Get(FontAtlas::kBold)) {
    baseScale_ = std::max(1.0f, baseSize * pixelScale) / FontAtlas::kBakedSize;
    scales_.reserve(runs.size());
    for (const auto& run : runs)
      scales_.push_back(std::max(1.0f, (run.size > 0 ? run.size : baseSize) * pixelScale) / FontAtlas::kBakedSize);
    Wrap(width);
    Fit(height);
  }

  const FontAtlas& atlasOf(int run) const { return runs_[run].bold && bold_.ok() ? bold_ : regular_; }
  float scaleOf(int run) const { return scales_[run]; }
  float advance(const Letter& l) const {
    const Glyph* g = atlasOf(l.run).Find(l.cp);
    return g ? g->advance * scales_[l.run] : 0.0f;
  }
  const std::vector<Line>& lines() const { return lines_; }
  size_t fit() const { return fit_; }
  float blockHeight() const { return blockHeight_; }
  float ascent(const Line& line) const { return regular_.ascent() * line.scale; }
  float lineHeight(const Line& line) const {
    return (regular_.ascent() - regular_.descent() + regular_.lineGap()) * line.scale;
  }
  // Every line shows and no word had to break between its letters.
  bool fitsWhole() const { return fit_ == lines_.size() && !brokeWord_; }

 private:
  // Greedy wrapping at spaces within the width; a word longer than a line breaks
  // between letters, so nothing reaches past the rectangle's sides.
  void Wrap(float maxWidth) {
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    for (size_t i = 0; i < letters_.size(); ++i) {
      if (letters_[i].cp == U'\n') {
        Push(begin, i, width);
        begin = i + 1;
        width = 0;
        lastSpace = SIZE_MAX;
        continue;
      }
      const float a = advance(letters_[i]);
      if (letters_[i].cp != U' ' && width + a > maxWidth + 0.01f && i > begin) {
        if (lastSpace != SIZE_MAX && lastSpace >= begin) {
          Push(begin, lastSpace, widthAtSpace);
          begin = lastSpace + 1;
          width = 0;
          for (size_t k = begin; k < i; ++k) width += advance(letters_[k]);
        } else {
          Push(begin, i, width);
          begin = i;
          width = 0;
          brokeWord_ = true;
        }
        lastSpace = SIZE_MAX;
      }
      if (letters_[i].cp == U' ') {
        lastSpace = i;
        widthAtSpace = width;
      }
      width += a;
    }
    Push(begin, letters_.size(), width);
  }
  void Push(size_t begin, size_t end, float width) {
    Line line{begin, end, width, 0.0f};
    while (line.end > line.begin && letters_[line.end - 1].cp == U' ')  // trailing spaces take no room
      line.width -= advance(letters_[--line.end]);
    for (size_t i = begin; i < end; ++i) line.scale = std::max(line.scale, scales_[letters_[i].run]);
    if (line.scale == 0) line.scale = baseScale_;  // an empty line is as tall as the text's own size
    lines_.push_back(line);
  }
  // Lines that do not fit below the top are dropped, as the engine truncates.
  void Fit(float height) {
    float above = 0;  // the heights of the lines before this one
    for (const Line& line : lines_) {
      const float tall = above + (regular_.ascent() - regular_.descent()) * line.scale;
      if (tall > height + 1e-3f) break;
      blockHeight_ = tall;
      above += lineHeight(line);
      ++fit_;
    }
  }

  const std::vector<ui::TextRun>& runs_;
  const std::vector<Letter>& letters_;
  const FontAtlas& regular_;
  const FontAtlas& bold_;
  float baseScale_ = 0;
  std::vector<float> scales_;
  std::vector<Line> lines_;
  size_t fit_ = 0;
  float blockHeight_ = 0;
  bool brokeWord_ = false;
};

std::vector<Letter> LettersOf(const std::vector<ui::TextRun>& runs) {
  std::vector<Letter> letters;
  std::vector<char32_t> cps;
  for (size_t r = 0; r < runs.size(); ++r) {
    cps.clear();
    Decode(runs[r].text, cps);
    for (char32_t cp : cps) letters.push_back({cp, static_cast<int>(r)});
  }
  return letters;
}

// The largest whole size in [min, max] at which the text fits; the min size when
// none does. Fitting only gets harder as the size grows, so a bisection finds it.
int BestFit(const ui::Text& text, const std::vector<ui::TextRun>& runs, const std::vector<Letter>& letters,
            const FontAtlas& regular, float pixelScale, float width, float height) {
  int lo = std::max(1, text.resizeTextMinSize());
  int hi = std::max(lo, text.resizeTextMaxSize());
  auto fits = [&](int size) {
    return TextLayout(runs, letters, regular, static_cast<float>(size), pixelScale, width, height).fitsWhole();
  };
  if (!fits(lo)) return lo;
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

void TextQuads(Writer& w, const ui::Text& text, const Frame& f, float alpha, float pixelScale) {
  const auto runs = text.runs();
  if (runs.empty() || f.w <= 0 || f.h <= 0) return;
  const FontAtlas& regular = FontAtlas::Get(FontAtlas::kRegular);
  if (!regular.ok()) return;
  const std::vector<Letter> letters = LettersOf(runs);
  const int baseSize =
      text.resizeTextForBestFit() ? BestFit(text, runs, letters, regular, pixelScale, f.w, f.h) : text.fontSize();
  const TextLayout layout(runs, letters, regular, static_cast<float>(baseSize), pixelScale, f.w, f.h);

  const float blockHeight = layout.blockHeight();
  const int anchor = static_cast<int>(text.alignment());
  const int column = anchor % 3, row = anchor / 3;
  const float top = row == 0 ? f.h : row == 1 ? (f.h + blockHeight) * 0.5f : blockHeight;

  float lineTop = top;
  for (size_t li = 0; li < layout.fit(); ++li) {
    const auto& line = layout.lines()[li];
    float x = column == 0 ? 0 : column == 1 ? (f.w - line.width) * 0.5f : f.w - line.width;
    const float baseline = lineTop - layout.ascent(line);
    lineTop -= layout.lineHeight(line);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Letter& l = letters[i];
      const FontAtlas& atlas = layout.atlasOf(l.run);
      const float s = layout.scaleOf(l.run);
      const Glyph* g = atlas.Find(l.cp);
      if (!g) continue;
      if (l.cp != U' ') {
        w.Use(UiTextureKind::Font, {}, &atlas == &regular ? FontAtlas::kRegular : FontAtlas::kBold);
        Color c = runs[l.run].color;
        const glm::vec4 color(c.r, c.g, c.b, c.a * alpha);
        const float x0 = x + g->x0 * s, x1 = x + g->x1 * s, y0 = baseline + g->y0 * s, y1 = baseline + g->y1 * s;
        // Italic leans the glyph's top to the right by a fifth of its height.
        const float lean = runs[l.run].italic ? 0.2f : 0.0f;
        const glm::vec2 p[4] = {f.At(x0 + lean * (y0 - baseline), y0), f.At(x1 + lean * (y0 - baseline), y0),
                                f.At(x1 + lean * (y1 - baseline), y1), f.At(x0 + lean * (y1 - baseline), y1)};
        const glm::vec2 uv[4] = {{g->u0, g->v0}, {g->u1, g->v0}, {g->u1, g->v1}, {g->u0, g->v1}};
        w.Quad(p, uv, color);
      }
      x += g->advance * s;
    }
  }
}

}  // namespace

bool TextFits(const ui::Text& text, int size, float width, float height, float pixelScale) {
  const auto runs = text.runs();
  const FontAtlas& regular = FontAtlas::Get(FontAtlas::kRegular);
  if (runs.empty() || !regular.ok()) return true;
  const std::vector<Letter> letters = LettersOf(runs);
  return TextLayout(runs, letters, regular, static_cast<float>(size), pixelScale, width, height).fitsWhole();
}

int BestFitSize(const ui::Text& text, float width, float height, float pixelScale) {
  const auto runs = text.runs();
  const FontAtlas& regular = FontAtlas::Get(FontAtlas::kRegular);
  if (runs.empty() || !regular.ok()) return std::max(1, text.resizeTextMaxSize());
  return BestFit(text, runs, LettersOf(runs), regular, pixelScale, width, height);
}

void BuildCanvasLists(int, int, FrameList& out) {
  Writer w(out);
  // World-space canvases are laid out in world units and are not drawn; overlay
  // and camera canvases are. Finding an item's root canvas walks its parents, so it
  // is done only when a canvas of another mode than overlay exists.
  bool anyOtherMode = false;
  for (const ui::Canvas* c : ui::Canvas::enabledCanvases())
    anyOtherMode = anyOtherMode || (c->isRootCanvas() && c->renderMode() != ui::RenderMode::ScreenSpaceOverlay);
  const bool masks = ui::RectMask2D::anyEnabled();
  const ui::Canvas* lastRoot = nullptr;
  CanvasTarget target;
  for (const ui::DrawItem& item : ui::BuildDrawList()) {
    if (anyOtherMode) {
      ui::Canvas* canvas = item.graphic->canvas();
      ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
      if (root != lastRoot || !root) target = TargetOf(root, out);
      lastRoot = root;
      if (!target.drawn) continue;
      w.Target(target.pass, target.depth);
    }
    if (masks) {
      const std::optional<Rect> clip = ui::RectMask2D::ClipFor(*item.graphic->gameObject());
      if (clip && (clip->width <= 0 || clip->height <= 0)) continue;  // cut away entirely
      w.Clip(clip);
    }
    const Frame f(item.corners);
    const ui::RectTransform* rect = item.graphic->rectTransform();
    const float localWidth = rect ? rect->rect().width : 0.0f;
    const float pixelScale = localWidth > 0 ? f.w / localWidth : 1.0f;
    if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic)) {
      ImageQuads(w, *image, f, item.color.ToVec4(), pixelScale);
    } else if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic)) {
      // The runs carry their own colours; the drawn colour adds the groups' alpha.
      const Color base = text->color();
      const float alpha = base.a > 0 ? item.color.a / base.a : 0.0f;
      TextQuads(w, *text, f, alpha, pixelScale);
    }
  }
  if (!out.uiBatches.empty() && out.uiBatches.back().count == 0) out.uiBatches.pop_back();
}

}  // namespace platform::render
