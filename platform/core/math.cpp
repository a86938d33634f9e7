/*
 * Computes scalar, vector, rotation, matrix and box arithmetic as free functions and small value
 * types, without shared state. The larger operations are built from the small ones: angle
 * functions go through Repeat and DeltaAngle, interpolation through Clamp01, and rotation building
 * through Normalized and Normalize. Degenerate input such as a zero vector is mostly caught before
 * a division and gets a fixed answer. Angles are degrees at the interface and radians only around
 * the trigonometric calls. The one thing carried between calls is the velocity that the caller of
 * SmoothDamp keeps.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

// Saturating conversion of an integral-valued double, NaN to 0 (ARM64's fcvtzs).
int SaturateToInt(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
  // limits are compared as doubles because a double holds both int limits exactly and a float does
  // not hold 2147483647.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Rounds halves up, then steps back if that landed on an odd number: 2.5 gives 3, which is odd, so
// 2; 3.5 gives 4 and stays; -1.5 gives -1, so -2. Working in double keeps the added 0.5 exact for
// a float just below one half, which would otherwise round up to 1.
double RoundHalfEven(double value) {
  double r = std::floor(value + 0.5);
  if (r - value == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
  return r;
}

}  // namespace

// ---- scalars ----

float Clamp(float value, float min, float max) {
  // NaN fails both tests and is returned unchanged, so callers that need a number must check for
  // it themselves, as ToByte does.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, value = 2.5 gives -7.5 /
  // -10 = 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

// floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp removes rounding error that would push the result just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// A triangle wave with period 2 * length: for length 3, t = 4 stays 4 after the wrap and gives 3 -
// |4 - 3| = 2, on the way back down.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Wraps the difference into one turn, then takes the shorter side: from 350 to 10 is -340, wrapped
// to 20; from 10 to 350 is 340, turned into -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// A negative maxDelta never meets the arrival test and moves current away from target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, so the path crosses the 0/360 seam the short way. The
  // result is not wrapped: 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t^2 - 2t^3 has zero slope at both ends, which eases the motion in and out; t = 0.25
  // becomes 0.15625 and t = 0.5 stays 0.5.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // The floor keeps the division below finite; omega is at most 2 / 0.0001 = 20000.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of e^-x, the decay of the spring over this step.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by limiting the distance the spring sees, and the next line moves the working
  // target to match. The default infinite maxSpeed leaves change as it is. The real target stays
  // in originalTo for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    // Overshot: stop at the target. The engine divides 0 by deltaTime here; 0 it is.
    output = originalTo;
    velocity = 0.0f;
  }
  return output;
}

bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, so 0.001 at 1000. The Epsilon term keeps
  // it above zero when both values are zero, where the strict comparison would otherwise fail.
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Mathf::Epsilon * 8.0f);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
float Round(float value) { return static_cast<float>(RoundHalfEven(value)); }
int RoundToInt(float value) { return SaturateToInt(RoundHalfEven(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(static_cast<double>(value))); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

// ---- vectors ----

float Magnitude(const glm::vec3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const glm::vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Magnitude(const glm::vec2& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const glm::vec2& v) { return v.x * v.x + v.y * v.y; }

glm::vec3 Normalized(const glm::vec3& v) {
  float length = Magnitude(v);
  return length > 1e-5f ? v / length : Vector3::zero;
}

glm::vec2 Normalized(const glm::vec2& v) {
  float length = Magnitude(v);
  return length > 1e-5f ? v / length : Vector2::zero;
}

float Distance(const glm::vec3& a, const glm::vec3& b) { return Magnitude(a - b); }
float Distance(const glm::vec2& a, const glm::vec2& b) { return Magnitude(a - b); }
float Dot(const glm::vec3& a, const glm::vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Dot(const glm::vec2& a, const glm::vec2& b) { return a.x * b.x + a.y * b.y; }
glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b) { return glm::cross(a, b); }
glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b) { return a * b; }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
  glm::vec3 toTarget = target - current;
  float sqrDistance = SqrMagnitude(toTarget);
  // Zero distance must return before the division below. The sign of maxDistanceDelta is tested
  // separately because squaring loses it; a negative value moves away from the target.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& targetIn, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - targetIn;
  float maxChange = maxSpeed * smoothTime;
  float sqrMagnitude = SqrMagnitude(change);
  // Scales the whole vector, so the speed limit keeps the direction; clamping each component would
  // bend the path.
  if (sqrMagnitude > maxChange * maxChange) change = change / std::sqrt(sqrMagnitude) * maxChange;
  glm::vec3 target = current - change;
  glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  glm::vec3 output = target + (change + temp) * exp;
  // A positive dot means output lies beyond the target as seen from current, the vector form of
  // the scalar overshoot test.
  if (Dot(targetIn - current, output - targetIn) > 0.0f) {
    output = targetIn;
    velocity = Vector3::zero;
  }
  return output;
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
  float sqrMagnitude = Dot(onNormal, onNormal);
  // Epsilon is the smallest positive float, so this catches just a squared length of zero.
  // Dividing by the squared length lets onNormal have any other length: (3,4,0) on (2,0,0) is
  // (2,0,0) * 6/4 = (3,0,0).
  if (sqrMagnitude < Mathf::Epsilon) return Vector3::zero;
  return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
  float sqrMagnitude = Dot(planeNormal, planeNormal);
  if (sqrMagnitude < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrMagnitude);
}

glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal) {
  // The normal must have unit length, as it is not normalised here: (1,-1,0) off (0,1,0) has dot
  // -1 and gives (1,1,0).
  return -2.0f * Dot(normal, direction) * normal + direction;
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  float sqrMagnitude = SqrMagnitude(v);
  if (sqrMagnitude > maxLength * maxLength) return v / std::sqrt(sqrMagnitude) * maxLength;
  return v;
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
  float dot = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Angle(const glm::vec2& from, const glm::vec2& to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  float dot = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

glm::vec3 Min(const glm::vec3& a, const glm::vec3& b) { return glm::min(a, b); }
glm::vec3 Max(const glm::vec3& a, const glm::vec3& b) { return glm::max(a, b); }
bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b) { return SqrMagnitude(a - b) < 1e-5f * 1e-5f; }

// ---- rotations ----

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  glm::vec3 unit = Normalized(axis);
  // Exact comparison is enough, because Normalized returns this very constant for an axis that is
  // too short.
  if (unit == Vector3::zero) return Quaternion::identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

glm::quat Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

glm::quat Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

glm::vec3 EulerAngles(const glm::quat& rotation) {
  // The element formulas below hold for unit quaternions only, and double keeps the float input's
  // precision through them.
  glm::dquat q = glm::normalize(glm::dquat(rotation));
  // Rows of the rotation matrix of R = Ry * Rx * Rz (v' = R v) that the angles come from.
  double m02 = 2.0 * (q.x * q.z + q.w * q.y);
  double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
  double m10 = 2.0 * (q.x * q.y + q.w * q.z);
  double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  double m12 = 2.0 * (q.y * q.z - q.w * q.x);
  double m20 = 2.0 * (q.x * q.z - q.w * q.y);
  double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
  // |cos x| from the two elements it scales, and x by atan2: accurate near +-90 degrees,
  // where asin(-m12) is ill-conditioned. x comes out in [-90, 90], as the engine's.
  double cosX = std::hypot(m10, m11);
  double x = std::atan2(-m12, cosX);
  double y, z;
  if (cosX > 1e-5) {
    // Both elements carry the same positive factor cos x, which atan2 cancels; the same goes for z
    // on the next line.
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis; the engine puts
    // it all in Y. Below 1e-5 the split would be float noise of the quaternion; the
    // rotation given back differs by less than 1e-5 radians.
    y = std::atan2(-m20, m00);
    z = 0.0;
  }
  constexpr double kRad2Deg = 57.29577951308232;
  // The engine's Internal_MakePositive: it flips only below -0.0001 rad.
  auto positive = [](double degrees) {
    // About -0.0057 degrees: -90 becomes 270, but -0.001 stays as it is.
    constexpr double negativeFlip = -0.0001 * kRad2Deg;
    constexpr double positiveFlip = 360.0 + negativeFlip;
    if (degrees < negativeFlip)
      degrees += 360.0;
    else if (degrees > positiveFlip)
      degrees -= 360.0;
    return static_cast<float>(degrees);
  };
  return {positive(x * kRad2Deg), positive(y * kRad2Deg), positive(z * kRad2Deg)};
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 f = Normalized(from);
  glm::vec3 t = Normalized(to);
  if (f == Vector3::zero || t == Vector3::zero) return Quaternion::identity;
  float d = Dot(f, t);
  if (d >= 1.0f - 1e-6f) return Quaternion::identity;
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to from.
    glm::vec3 axis = Cross(Vector3::right, f);
    // When from lies along right, the first cross product vanishes, and up is then certain to be
    // perpendicular to it.
    if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vector3::up, f);
    return AngleAxis(180.0f, axis);
  }
  glm::vec3 axis = Cross(f, t);
  // s is twice the cosine of the half angle, so w = s / 2, and the cross product, of length
  // sin(angle), divided by s has length sin(angle / 2). At 90 degrees d = 0, s = 1.414 and w =
  // 0.707. Opposite vectors would make s zero, so they must be handled above.
  float s = std::sqrt((1.0f + d) * 2.0f);
  return Normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = Normalized(forward);
  if (f == Vector3::zero) return Quaternion::identity;
  glm::vec3 r = Cross(up, f);  // left-handed: right = up x forward
  if (SqrMagnitude(r) < 1e-10f) return FromToRotation(Vector3::forward, f);
  r = glm::normalize(r);
  // Up is recomputed from f and r because the given one may lean; quat_cast needs three
  // perpendicular unit columns.
  glm::vec3 u = Cross(f, r);
  return Normalize(glm::quat_cast(glm::mat3(r, u, f)));  // columns: where X, Y and Z go
}

// t outside [0, 1] carries on turning past either end.
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) { return Normalize(glm::slerp(a, b, t)); }
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot is negative makes the blend take the
  // shorter arc.
  glm::quat end = Dot(a, b) < 0.0f ? -b : b;
  return Normalize(
      glm::quat(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero, and snaps to the target once Angle reports 0. Otherwise the step is a
  // fraction of the arc: 30 degrees of 90 gives t = 1/3.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

glm::quat Inverse(const glm::quat& rotation) { return glm::inverse(rotation); }
float Dot(const glm::quat& a, const glm::quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(const glm::quat& a, const glm::quat& b) {
  // The dot of unit quaternions is the cosine of half the angle, hence the doubling, and its sign
  // is dropped because q and -q turn alike. Rotations less than about 0.16 degrees apart come out
  // as exactly 0.
  float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

glm::quat Normalize(const glm::quat& q) {
  float length = std::sqrt(Dot(q, q));
  if (length < Mathf::Epsilon) return Quaternion::identity;
  return glm::quat(q.w / length, q.x / length, q.y / length, q.z / length);
}

// The sign counts here, unlike in Angle: q and -q compare as different.
bool ApproximatelyEqual(const glm::quat& a, const glm::quat& b) { return Dot(a, b) > 1.0f - 1e-6f; }

// ---- matrices ----

glm::mat4 TRS(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  // The rightmost factor acts first: scale, then rotate, then translate.
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

glm::vec3 MultiplyPoint(const glm::mat4& m, const glm::vec3& point) { return glm::vec3(m * glm::vec4(point, 1.0f)); }
// The 3x3 part drops the translation but keeps the scale. With position (5,0,0), no rotation and
// scale 2, the vector (1,0,0) becomes (2,0,0), where MultiplyPoint gives (7,0,0).
glm::vec3 MultiplyVector(const glm::mat4& m, const glm::vec3& vector) { return glm::mat3(m) * vector; }

// ---- shapes ----

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

// Grows from the current box, even an empty one: a default Bounds sits at the origin, so adding
// (2,2,2) spans 0 to 2. To enclose just a set of points, start from a box centred on the first.
void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(Min(min(), point), Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough for an axis-aligned box.
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

// Half goes to each side: size 4 expanded by 1 has extents 2.5 and size 5. A negative amount
// shrinks the box.
void Bounds::Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

bool Bounds::Contains(const glm::vec3& point) const {
  glm::vec3 lo = min(), hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  glm::vec3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
  // Boxes are apart if a gap exists on at least one axis. Touching faces count as intersecting,
  // whereas Rect::Overlaps leaves touching edges out.
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min(), max()); }

float Bounds::SqrDistance(const glm::vec3& point) const { return SqrMagnitude(point - ClosestPoint(point)); }

bool Rect::Contains(const glm::vec2& point) const {
  // The edge accessors sort out negative sizes, so x = 5 with width -3 covers 2 to 5. The
  // half-open test gives a point on an edge shared by two neighbours to one of them.
  return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
  return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
std::uint8_t ToByte(float channel) {
  if (std::isnan(channel)) return 0;  // a cast of NaN would be undefined
  // Clamping first keeps the cast in byte range, infinities included. For example 0.5 gives 127.5,
  // which rounds to the even 128.
  return static_cast<std::uint8_t>(RoundHalfEven(Clamp01(channel) * 255.0f));
}
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace platform
