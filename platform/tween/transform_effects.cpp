/*
 * Builds tweens that follow a shape of their own: arcs on the way to an end point, a swing that
 * dies away, or random jitter. Each builder creates a CustomTweener and gives it two functions:
 * startup records the transform's present value, and apply turns the eased progress e into a new
 * value and writes it. The two share that record through a shared_ptr, so startup has to run
 * before apply. The finished tween is bound to its transform with SetTarget.
 */
#include "platform/tween/transform_effects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/tween/value_tweener.h"

namespace platform::tween {
namespace {

using detail::CustomTweener;
using detail::TweenManager;

glm::vec3 MaybeSnap(const glm::vec3& v, bool snapping) {
  return snapping ? glm::vec3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

// Height of the arcs at eased progress e: each of n arcs is a parabola over 1/n of
// the progress, 0 at its ends and `power` at its middle.
float ArcHeight(float e, float power, int n) {
  // With e 0.25, power 3 and n 2, p is 0.5: the first arc is at its middle and the height is 4 * 3
  // * 0.5 * 0.5 = 3. The clamp keeps an ease that overshoots from adding arcs outside the path.
  float p = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
  float f = p - std::floor(p);
  if (p >= static_cast<float>(n)) f = 0.0f;
  return 4.0f * power * f * (1.0f - f);
}

Tween Jump(Transform* t, bool world, const glm::vec3& end, float power, int numJumps, float duration, bool snapping) {
  auto core = TweenManager::Create<CustomTweener>(duration);
  auto start = std::make_shared<glm::vec3>(0.0f);
  // A count of zero or less is taken as one arc.
  int n = std::max(numJumps, 1);
  core->startup = [t, world, start] { *start = world ? t->position() : t->localPosition(); };
  core->apply = [t, world, start, end, power, n, snapping](float e, long long) {
    // At e 1 the end is used as given, since start + (end - start) can differ from it by a
    // rounding error.
    glm::vec3 p = e == 1.0f ? end : *start + (end - *start) * e;
    p.y += ArcHeight(e, power, n);
    p = MaybeSnap(p, snapping);
    if (world)
      t->SetPosition(p);
    else
      t->SetLocalPosition(p);
  };
  return Tween(core).SetTarget(t);
}

// The punch's offset factor at eased progress e (0 at both ends).
float PunchWave(float e, int vibrato, float elasticity) {
  // With vibrato 1 and elasticity 0.5, e 0.25 gives 1 * 0.75 = 0.75 outwards, and e 0.75 gives
  // -0.5 * 0.25 = -0.125 past the start.
  float swing = std::sin(e * 2.0f * 3.14159265358979f * static_cast<float>(std::max(vibrato, 1)));
  if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
  return swing * (1.0f - e);
}

template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Punch(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity, bool snapping) {
  auto core = TweenManager::Create<CustomTweener>(duration);
  auto start = std::make_shared<glm::vec3>(0.0f);
  core->startup = [t, start] { *start = (t->*Get)(); };
  core->apply = [t, start, punch, vibrato, elasticity, snapping](float e, long long) {
    // An ease that overshoots holds the start value here; past 1 the factor 1 - e would be
    // negative and flip the swing.
    glm::vec3 v = e >= 1.0f ? *start : *start + punch * PunchWave(e, vibrato, elasticity);
    (t->*Set)(MaybeSnap(v, snapping));
  };
  return Tween(core).SetTarget(t);
}

}  // namespace

Tween DOJump(Transform* t, const glm::vec3& end, float jumpPower, int numJumps, float duration, bool snapping) {
  return Jump(t, true, end, jumpPower, numJumps, duration, snapping);
}

Tween DOLocalJump(Transform* t, const glm::vec3& end, float jumpPower, int numJumps, float duration, bool snapping) {
  return Jump(t, false, end, jumpPower, numJumps, duration, snapping);
}

Tween DOPunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch<&Transform::localScale, &Transform::SetLocalScale>(t, punch, duration, vibrato, elasticity, false);
}

Tween DOPunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                      bool snapping) {
  return Punch<&Transform::localPosition, &Transform::SetLocalPosition>(t, punch, duration, vibrato, elasticity,
                                                                        snapping);
}

Tween DOShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, bool snapping,
                      bool fadeOut) {
  struct Shake {
    glm::vec3 start{0.0f};
    std::vector<glm::vec3> offsets;  // at equal steps of the progress; 0 at both ends
  };
  auto core = TweenManager::Create<CustomTweener>(duration);
  auto shake = std::make_shared<Shake>();
  // 0.5 s at vibrato 10 gives 5 steps. The minimum of 2 leaves at least one random offset between
  // the fixed zeros at both ends.
  int points =
      std::max(2, static_cast<int>(std::ceil(std::max(duration, 0.0f) * static_cast<float>(std::max(vibrato, 1)))));
  // The offsets are drawn once, not in apply, so placing the tween at the same progress again
  // shows the same offset.
  core->startup = [t, shake, points, strength, fadeOut] {
    shake->start = t->localPosition();
    shake->offsets.assign(points + 1, glm::vec3(0.0f));
    for (int i = 1; i < points; ++i) {
      // With 5 steps, the offset at step 4 keeps 1 - 4/5 = 0.2 of its strength.
      float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(points) : 1.0f;
      glm::vec3 r(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
      shake->offsets[i] = r * strength * fade;
    }
  };
  core->apply = [t, shake, snapping](float e, long long) {
    if (e >= 1.0f || e <= 0.0f) return t->SetLocalPosition(shake->start);  // exactly, no interpolation residue
    auto& o = shake->offsets;
    float p = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(o.size() - 1);
    // With 5 steps, e 0.5 gives p 2.5, halfway between offsets 2 and 3. The cap keeps o[i + 1]
    // inside the vector should rounding bring p up to the last index.
    size_t i = std::min(static_cast<size_t>(p), o.size() - 2);
    float f = p - static_cast<float>(i);
    t->SetLocalPosition(MaybeSnap(shake->start + o[i] + (o[i + 1] - o[i]) * f, snapping));
  };
  return Tween(core).SetTarget(t);
}

}  // namespace platform::tween
