#pragma once
// An authored ease curve: keyframes with tangents, evaluated as cubic Hermite
// segments, the way keyframed animation curves are. Used as a tween's ease through
// SetEase(curve), and reflected, so templates and settings can author one as a
// field ({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}).
// Time and value are both normalised (the curve usually runs from
// (0, 0) to (1, 1), but may overshoot or end elsewhere: the tween follows it).
#include <vector>

#include "platform/reflect/reflector.h"
#include "platform/tween/ease.h"

namespace platform::tween {

struct Keyframe : reflect::Reflectable {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at this key
  float outTangent = 0.0f;  // slope leaving this key

  Keyframe() = default;
  Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

  void Reflect(reflect::Reflector& r) override {
    r.Field("time", time);
    r.Field("value", value);
    r.Field("inTangent", inTangent);
    r.Field("outTangent", outTangent);
  }
};

class EaseCurve : public reflect::Reflectable {
 public:
  EaseCurve() = default;
  // Keys are sorted by time; keys sharing a time keep their given order.
  explicit EaseCurve(std::vector<Keyframe> keys);
  // Straight segments through the points (time, value), tangents set to the slopes.
  static EaseCurve Linear(const std::vector<std::pair<float, float>>& points);

  // Before the first key: its value; after the last: the last value. An empty curve is 0.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  // A sorted copy of the curve as an ease (keys read from data may come in any order).
  EaseFunction AsFunction() const;

  void Reflect(reflect::Reflector& r) override { r.Field("keys", keys_); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform::tween
