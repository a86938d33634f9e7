/*
 * Turns 32-bit words from one shared source into floats, ints, points and rotations, and computes
 * gradient noise that draws from no source. The default methods of IRandomSource build on
 * NextUInt, so a source that supplies only that gets the rest. Random's static methods reach the
 * shared source through WithSource, which holds the lock for the whole call, so an operation
 * needing several draws is not interleaved with another thread's. The source is created on first
 * use or installed by SetSource.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

struct Global {
  std::recursive_mutex mutex;  // recursive: a scripted source may call Random itself
  std::shared_ptr<IRandomSource> source;
};

Global& G() {
  static Global* global = new Global();  // never destroyed: static destructors may still draw
  return *global;
}

std::shared_ptr<IRandomSource> DefaultSource() {
  std::random_device entropy;
  // The cast to int loses nothing: InitState casts back to 32 unsigned bits.
  return std::make_shared<XorShift128>(static_cast<int>(entropy()));
}

// Runs `f` on the current source under the lock.
template <class F>
auto WithSource(F&& f) {
  auto& g = G();
  std::lock_guard lock(g.mutex);
  // Created under the lock, so two threads making the first draw still share one source.
  if (!g.source) g.source = DefaultSource();
  return f(*g.source);
}

// Ken Perlin's reference permutation, repeated so that p[i + 1] never wraps.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps any index into the table, so 256 reads entry 0 and callers may add 1 freely.
int Perm(int i) { return kPermutation[i & 255]; }

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, which hides the seams between
// noise cells.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// One of eight gradients: the four diagonals and the four axes.
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

// ---- IRandomSource defaults ----

float IRandomSource::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float IRandomSource::Range(float min, float max) {
  float t = Value();
  // Written as a blend so that t = 0 gives min and t = 1 gives max exactly.
  float result = min * (1.0f - t) + max * t;
  // Rounding in the blend could step just past a bound; the bounds are sorted first because
  // std::clamp needs low <= high, and callers may pass them reversed.
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

// Equal bounds return before any draw, which also keeps the modulo below from dividing by zero.
// Range(2, 5) has span 3 and gives 2, 3 or 4; Range(5, 2) counts down from 5 and gives 5, 4 or 3.
int IRandomSource::Range(int min, int max) {
  if (min == max) return min;
  // Widened before subtracting, since the distance between two ints can exceed the int range; it
  // still fits 32 unsigned bits.
  auto span = static_cast<std::uint32_t>(std::llabs(static_cast<long long>(max) - min));
  auto offset = static_cast<long long>(NextUInt() % span);
  return static_cast<int>(min < max ? min + offset : min - offset);
}

// Slices of equal height on a sphere have equal area, so a uniform z with a uniform angle covers
// it evenly. For z = 0.6 the ring's radius is 0.8.
glm::vec3 IRandomSource::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, kTwoPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, so the cube root keeps points from crowding the
// centre: a draw of 0.125 gives radius 0.5.
glm::vec3 IRandomSource::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

glm::vec2 IRandomSource::InsideUnitCircle() {
  float angle = Range(0.0f, kTwoPi);
  // Area grows with the square of the radius, hence the root: a draw of 0.25 gives radius 0.5.
  float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::quat IRandomSource::Rotation() {
  // Shoemake's uniform rotation from three uniform numbers.
  float u1 = Value(), u2 = Value(), u3 = Value();
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  // glm's constructor takes w first. The squares of a and b sum to 1, so normalising only removes
  // rounding error.
  glm::quat q(b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
              b * std::sin(kTwoPi * u3));
  return glm::normalize(q);
}

// ---- XorShift128 ----

void XorShift128::InitState(int seed) {
  state_.s0 = static_cast<std::uint32_t>(seed);
  // The added 1 keeps the state from being all zero, where xorshift would return 0 forever: seed 0
  // gives s1 = 1.
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

std::uint32_t XorShift128::NextUInt() {
  // Taken before the shift below overwrites s0; each word then moves down one place, and the new
  // s3 is both state and result.
  std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

// ---- Random ----

void Random::InitState(int seed) {
  WithSource([seed](IRandomSource& s) {
    s.InitState(seed);
    return 0;
  });
}

float Random::value() {
  return WithSource([](IRandomSource& s) { return s.Value(); });
}
float Random::Range(float min, float max) {
  return WithSource([=](IRandomSource& s) { return s.Range(min, max); });
}
int Random::Range(int min, int max) {
  return WithSource([=](IRandomSource& s) { return s.Range(min, max); });
}
glm::vec3 Random::insideUnitSphere() {
  return WithSource([](IRandomSource& s) { return s.InsideUnitSphere(); });
}
glm::vec2 Random::insideUnitCircle() {
  return WithSource([](IRandomSource& s) { return s.InsideUnitCircle(); });
}
glm::vec3 Random::onUnitSphere() {
  return WithSource([](IRandomSource& s) { return s.OnUnitSphere(); });
}
glm::quat Random::rotation() {
  return WithSource([](IRandomSource& s) { return s.Rotation(); });
}

std::shared_ptr<IRandomSource> Random::SetSource(std::shared_ptr<IRandomSource> source) {
  auto& g = G();
  std::lock_guard lock(g.mutex);
  auto previous = std::move(g.source);
  // A null source is replaced at once, though the returned previous one is null if nothing had
  // been drawn or set before.
  g.source = source ? std::move(source) : DefaultSource();
  return previous;
}

std::shared_ptr<IRandomSource> Random::source() {
  // Going through WithSource creates the default first, so the result is not null.
  return WithSource([](IRandomSource&) { return G().source; });
}

float Random::PerlinNoise(float x, float y) {
  // Non-finite coordinates have no lattice cell; they give the noise's mean.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx = std::floor(x), fy = std::floor(y);
  // The lattice repeats every 256 cells; fmod keeps huge coordinates in int range.
  int X = static_cast<int>(std::fmod(fx, 256.0f)) & 255;
  int Y = static_cast<int>(std::fmod(fy, 256.0f)) & 255;
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  // Hashes the cell's four corners; the first letter is the x side and the second the y side, with
  // b meaning one further.
  int aa = Perm(Perm(X) + Y), ab = Perm(Perm(X) + Y + 1);
  int ba = Perm(Perm(X + 1) + Y), bb = Perm(Perm(X + 1) + Y + 1);
  // Each corner's gradient is applied to the offset from that corner, then blended along x here
  // and along y below. At whole coordinates the offsets and weights are 0, so the noise is exactly
  // 0.5.
  float bottom = Gradient(aa, xf, yf) + u * (Gradient(ba, xf - 1.0f, yf) - Gradient(aa, xf, yf));
  float top = Gradient(ab, xf, yf - 1.0f) + u * (Gradient(bb, xf - 1.0f, yf - 1.0f) - Gradient(ab, xf, yf - 1.0f));
  float n = bottom + v * (top - bottom);  // in [-1, 1]
  return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace platform
