#pragma once
// TargetGroup: several transforms framed as one target. Each member has a weight
// and a radius; the group's own transform moves to the members' weighted centre
// every frame, before the cameras aim, so a camera that looks at the group looks
// at that centre. Members whose objects are gone, or weigh nothing, do not count;
// with no member that counts the group stays where it is.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform::cameras {

class TargetGroup : public Component {
 public:
  struct Target {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
  };

  ~TargetGroup() override;

  // As the engine: a member may be added twice and then counts twice.
  void AddMember(Transform* target, float weight, float radius);
  void RemoveMember(Transform* target);     // every entry of it; absent is no error
  int FindMember(Transform* target) const;  // -1 when absent
  const std::vector<Target>& m_Targets() const { return targets_; }
  bool IsEmpty() const;

  // The weighted centre and the box around the members' spheres (now, not cached).
  glm::vec3 WeightedCenter() const;
  Bounds BoundingBox() const;
  void UpdateTransform();

  static const std::vector<TargetGroup*>& enabledGroups();
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  std::vector<Target> targets_;
};

}  // namespace platform::cameras
