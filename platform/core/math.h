#pragma once
// The engine's math on GLM types: the operations the game's code calls, with the
// engine's edge cases (zero vectors, equal ends, ties) decided here once.
//
// Handedness. Coordinates are the engine's: X right, Y up, Z forward, a left-handed
// frame. Nothing in the numbers changes for that: a quaternion rotates a vector by the
// same formula in either frame, and glm::angleAxis(+90 degrees, Y) already maps
// forward (0,0,1) to right (1,0,0), exactly as the engine's AngleAxis(90, up) does.
// What the frame decides is which cross products and basis columns LookRotation uses
// (right = up x forward, columns right, up, forward) and the Euler order below. We
// rejected GLM's own lookAt/quatLookAt and eulerAngles: they are right-handed (-Z
// forward) and use another Euler order, so they would silently mirror the scenes.
// The renderer converts to its right-handed clip space at the very end.
//
// Euler angles are degrees applied Z, then X, then Y: q = Y * X * Z.
// glm::quat is built (w, x, y, z); the engine writes (x, y, z, w).
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // 1.4E-45, as the engine's
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
}  // namespace Mathf

namespace Vector3 {
inline constexpr glm::vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 back{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 down{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 left{-1.0f, 0.0f, 0.0f};
}  // namespace Vector3

namespace Vector2 {
inline constexpr glm::vec2 zero{0.0f, 0.0f};
inline constexpr glm::vec2 one{1.0f, 1.0f};
inline constexpr glm::vec2 up{0.0f, 1.0f};
inline constexpr glm::vec2 down{0.0f, -1.0f};
inline constexpr glm::vec2 right{1.0f, 0.0f};
inline constexpr glm::vec2 left{-1.0f, 0.0f};
}  // namespace Vector2

namespace Quaternion {
inline constexpr glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Quaternion

// ---- scalars ----

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped to [0, 1]; equal ends give 0
float LerpAngle(float a, float b, float t);        // degrees, the short way round
float DeltaAngle(float current, float target);     // degrees in (-180, 180]
float Repeat(float t, float length);               // t wrapped into [0, length]
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
// The engine's critically damped spring; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Mathf::Infinity);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and positive (the engine's), -1 otherwise
// Rounding to int. Halves go to even (RoundToInt(2.5) = 2, as the engine's Math.Round).
// Out of range values saturate and NaN gives 0: that is what the phone's ARM64
// conversion does, where a C++ cast would be undefined behaviour.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
float Round(float value);  // half to even, as a float

// ---- vectors ----

float Magnitude(const glm::vec3& v);
float SqrMagnitude(const glm::vec3& v);
float Magnitude(const glm::vec2& v);
float SqrMagnitude(const glm::vec2& v);
// Unit vector, or the zero vector when v is no longer than 1e-5: never NaN.
glm::vec3 Normalized(const glm::vec3& v);
glm::vec2 Normalized(const glm::vec2& v);
float Distance(const glm::vec3& a, const glm::vec3& b);
float Distance(const glm::vec2& a, const glm::vec2& b);
float Dot(const glm::vec3& a, const glm::vec3& b);
float Dot(const glm::vec2& a, const glm::vec2& b);
glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b);
glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b);  // component-wise product
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = Mathf::Infinity);
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);  // zero for a zero normal
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal);
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
// Degrees in [0, 180]; 0 when either vector is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
float Angle(const glm::vec2& from, const glm::vec2& to);
// Angle(from, to) with the sign of dot(axis, cross(from, to)), a zero dot counting as
// positive (the engine's Sign). Turning forward to right about up is +90.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
glm::vec3 Min(const glm::vec3& a, const glm::vec3& b);
glm::vec3 Max(const glm::vec3& a, const glm::vec3& b);
// The engine's == of vectors: closer than 1e-5.
bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b);

// ---- rotations ----

glm::quat Euler(const glm::vec3& degrees);  // applied Z, then X, then Y
glm::quat Euler(float x, float y, float z);
// Each angle in [0, 360), except that the engine keeps angles less than 0.0057 degrees
// below zero as small negatives rather than 359.99...; we do the same.
glm::vec3 EulerAngles(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The rotation whose forward (0,0,1) maps to `forward` and whose up is as close to
// `up` as it can be. A zero forward gives identity; an up parallel to forward gives
// the shortest rotation from (0,0,1) to forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Vector3::up);
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped; the short way
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);  // normalised, the short way
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);
glm::quat Inverse(const glm::quat& rotation);
float Angle(const glm::quat& a, const glm::quat& b);  // degrees between two rotations
float Dot(const glm::quat& a, const glm::quat& b);
glm::quat Normalize(const glm::quat& q);  // identity for a zero quaternion
// The engine's == of rotations: dot above 1 - 1e-6.
bool ApproximatelyEqual(const glm::quat& a, const glm::quat& b);

// ---- matrices ----

glm::mat4 TRS(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
glm::vec3 MultiplyPoint(const glm::mat4& m, const glm::vec3& point);  // affine (3x4) part
glm::vec3 MultiplyVector(const glm::mat4& m, const glm::vec3& vector);

// ---- shapes ----

// An axis-aligned box as the engine's Bounds: centre and half size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void SetSize(const glm::vec3& size) { extents = size * 0.5f; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max);
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount);                    // grows the size by amount on every axis
  bool Contains(const glm::vec3& point) const;  // faces included
  bool Intersects(const Bounds& other) const;
  glm::vec3 ClosestPoint(const glm::vec3& point) const;  // the point itself when inside
  float SqrDistance(const glm::vec3& point) const;

  bool operator==(const Bounds&) const = default;
};

// A 2-D rectangle as the engine's Rect: position of the minimum corner and size.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  float xMin() const { return width < 0 ? x + width : x; }
  float yMin() const { return height < 0 ? y + height : y; }
  float xMax() const { return width < 0 ? x : x + width; }
  float yMax() const { return height < 0 ? y : y + height; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Minimum edges included, maximum edges excluded, as the engine.
  bool Contains(const glm::vec2& point) const;
  bool Overlaps(const Rect& other) const;

  bool operator==(const Rect&) const = default;
};

struct Color32;

// Colour with float channels, usually in [0, 1].
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  Color(const Color32& c);

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

// Colour with byte channels. From a Color: each channel clamped to [0, 1], times 255,
// rounded half to even.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
  Color32(const Color& c);
  bool operator==(const Color32&) const = default;
};

}  // namespace platform
