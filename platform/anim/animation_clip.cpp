/*
 * Evaluates a transform curve at a normalised time by finding the pair of keys around it and
 * blending their values.
 */
#include "platform/anim/animation_clip.h"

#include "platform/reflect/enum_names.h"

namespace platform::anim {

VANTRELS_ENUM_NAMES(CurveProperty, {{CurveProperty::Position, "Position"},
                                    {CurveProperty::Rotation, "Rotation"},
                                    {CurveProperty::Scale, "Scale"}});

glm::vec3 TransformCurve::Sample(float t) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (t > b.time) continue;
    float span = b.time - a.time;
    // Coincident keys make a step: the later key wins from that time on.
    if (span <= 0.0f) return b.value;
    // Each component is blended on its own, angles included: halfway from 350 to 10 degrees is
    // 180, not 0.
    return glm::mix(a.value, b.value, (t - a.time) / span);
  }
  return keys.back().value;
}

}  // namespace platform::anim
