/*
 * Reduces a list of weighted transforms to one point and one box. Enabled groups sit in a shared
 * list of raw pointers, which the camera hook walks to call UpdateTransform before any brain runs.
 * Centre and box are computed from the live targets on each call, skipping dead ones and weights
 * of zero or less.
 */
#include "platform/cameras/target_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace platform::cameras {
namespace {

std::vector<TargetGroup*>& Enabled() {
  static std::vector<TargetGroup*> groups;
  return groups;
}

}  // namespace

TargetGroup::~TargetGroup() { std::erase(Enabled(), this); }

const std::vector<TargetGroup*>& TargetGroup::enabledGroups() { return Enabled(); }
void TargetGroup::OnEnable() {
  // Erasing first keeps one entry per group even if it is enabled twice.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}
void TargetGroup::OnDisable() { std::erase(Enabled(), this); }

void TargetGroup::AddMember(Transform* target, float weight, float radius) {
  if (!target) return;
  targets_.push_back({Ref<Transform>::FromThis(target), weight, radius});
}

void TargetGroup::RemoveMember(Transform* target) {
  // Matches on the raw pointer alone, whereas FindMember also requires the target to be alive.
  std::erase_if(targets_, [target](const Target& t) { return t.target.raw() == target; });
}

int TargetGroup::FindMember(Transform* target) const {
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].target.raw() == target && targets_[i].target.alive()) return static_cast<int>(i);
  return -1;
}

bool TargetGroup::IsEmpty() const {
  return std::none_of(targets_.begin(), targets_.end(),
                      [](const Target& t) { return t.target.alive() && t.weight > 0; });
}

// Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3. With nothing to count, total stays 0 and the
// group's own position is returned instead of dividing by it.
glm::vec3 TargetGroup::WeightedCenter() const {
  glm::vec3 sum(0.0f);
  float total = 0.0f;
  for (const Target& t : targets_) {
    Transform* tr = t.target.TryGet();
    if (!tr || t.weight <= 0) continue;
    sum += tr->position() * t.weight;
    total += t.weight;
  }
  return total > 0 ? sum / total : transform()->position();
}

Bounds TargetGroup::BoundingBox() const {
  Bounds box(WeightedCenter(), glm::vec3(0.0f));
  bool first = true;
  for (const Target& t : targets_) {
    Transform* tr = t.target.TryGet();
    if (!tr || t.weight <= 0) continue;
    // The box takes a full size, hence twice the radius.
    const Bounds sphere(tr->position(), glm::vec3(t.radius * 2));
    // The first counted member replaces the starting box, which is only the fallback for a group
    // with none.
    if (first)
      box = sphere;
    else
      box.Encapsulate(sphere);
    first = false;
  }
  return box;
}

void TargetGroup::UpdateTransform() {
  if (!IsEmpty()) transform()->SetPosition(WeightedCenter());
}

VANTRELS_REGISTER(TargetGroup, platform::Component);

}  // namespace platform::cameras
