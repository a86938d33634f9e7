/*
 * Samples the playing clips of each layer into one list of targets, keyed by object path and
 * property, and then writes each target once to the transforms. Blending happens inside a layer,
 * before its values are merged into the shared list, so a fade in one layer does not mix with the
 * values of another. The order of the layers decides which value is written.
 */
#include "platform/anim/pose.h"

#include <algorithm>
#include <string>

#include "platform/anim/timeline.h"
#include "platform/core/transform.h"

namespace platform::anim {
namespace {

struct Target {
  std::string path;
  CurveProperty property;
  glm::vec3 value;
};

Target* Find(std::vector<Target>& targets, const TransformCurve& curve) {
  for (auto& t : targets)
    if (t.path == curve.path && t.property == curve.property) return &t;
  return nullptr;
}

// The values of one layer: the current clip's, mixed into the next clip's by `w`.
void Collect(const LayerPlayback& layer, std::vector<Target>& out) {
  std::vector<Target> mine;
  const PlayingState& current = layer.current();
  const auto* next = layer.next() ? &*layer.next() : nullptr;
  const float w = layer.transitionProgress();
  if (current.clip) {
    const float t = ClipLocalTime(current.normalizedTime, current.loop());
    for (auto& curve : current.clip->curves) mine.push_back({curve.path, curve.property, curve.Sample(t)});
  }
  if (next && next->clip) {
    const float t = ClipLocalTime(next->normalizedTime, next->loop());
    for (auto& curve : next->clip->curves) {
      // Mixing needs a value on both sides: 2 fading to 4 at w 0.25 gives 2.5. A property only one
      // of the clips animates is taken at full value throughout the fade.
      glm::vec3 value = curve.Sample(t);
      if (Target* existing = Find(mine, curve))
        existing->value = glm::mix(existing->value, value, w);
      else
        mine.push_back({curve.path, curve.property, value});
    }
  }
  // A layer replaces only the properties it has curves for; the values of earlier layers stand for
  // the rest.
  for (auto& m : mine) {
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const Target& o) { return o.path == m.path && o.property == m.property; });
    if (it != out.end())
      it->value = m.value;
    else
      out.push_back(m);
  }
}

}  // namespace

void ApplyPose(Transform& root, const std::vector<LayerPlayback>& layers) {
  std::vector<Target> targets;
  for (auto& layer : layers) Collect(layer, targets);
  for (auto& target : targets) {
    Transform* t = target.path.empty() ? &root : root.Find(target.path);
    if (!t) continue;  // a clip authored for another rig: nothing to move
    switch (target.property) {
      case CurveProperty::Position: t->SetLocalPosition(target.value); break;
      case CurveProperty::Rotation: t->SetLocalEulerAngles(target.value); break;
      case CurveProperty::Scale: t->SetLocalScale(target.value); break;
    }
  }
}

}  // namespace platform::anim
