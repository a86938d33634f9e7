/*
 * Builds keyframe curves and evaluates them as cubic Hermite segments. Evaluate searches by time
 * and so needs sorted keys: the constructor sorts them, and AsFunction constructs a fresh curve
 * for its closure to own.
 */
#include "platform/tween/ease_curve.h"

#include <algorithm>

namespace platform::tween {

EaseCurve::EaseCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (auto& [t, v] : points) keys.emplace_back(t, v);
  EaseCurve curve(std::move(keys));
  auto& k = curve.keys_;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    float dt = k[i + 1].time - k[i].time;
    // Points sharing a time get slope 0 instead of a division by zero, and the curve steps there.
    float slope = dt > 0.0f ? (k[i + 1].value - k[i].value) / dt : 0.0f;
    k[i].outTangent = slope;
    k[i + 1].inTangent = slope;
  }
  return curve;
}

float EaseCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than `time`; the key before it opens the segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment's 0 to 1 range.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

EaseFunction EaseCurve::AsFunction() const {
  return [curve = EaseCurve(keys_)](float t) { return curve.Evaluate(t); };
}

}  // namespace platform::tween
