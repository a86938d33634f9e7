/*
 * Finds components of a requested type around a point with one overlap query, then hands them over
 * as a batch of records, each with its own delay. The physics query runs during the call and only
 * the delivery is spread over time. The centre is read once and serves the overlap, contact,
 * normal and delay alike, so an anchor that moves afterwards does not change the records.
 */
#pragma once
// SphereLocator: everything within `radius` of the anchor, delivered as a front
// expanding from the centre reaches it over `expandDuration`.
#include <vector>

#include "gameplay/weapons_core/locators/locator.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/query_trigger_interaction.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

class SphereLocator : public Locator {
 public:
  static constexpr float FloatTolerance = 0.0001f;

  platform::Ref<platform::Transform> anchor;  // "Structure"; the sphere's centre
  float radius = 2.0f;                        // "Settings"
  float expandDuration = 0.5f;
  platform::LayerMask targetMask;
  platform::QueryTriggerInteraction triggerInteraction = platform::QueryTriggerInteraction::UseGlobal;
  bool showLocatedArea = true;  // "Debug"
  glm::vec4 locatedAreaColor{0.0f, 1.0f, 0.0f, 0.1f};

  float Radius() const { return radius; }

  // The centre: the anchor, or this object when no anchor is set.
  glm::vec3 Centre() const {
    platform::Transform* a = anchor.TryGet();
    return (a ? a : transform())->position();
  }

  template <class T>
  LocatedTask<T> LocateAllWithinSphere(LocatedCallback<T> onLocatedCallback = {}) {
    glm::vec3 centre = Centre();
    std::vector<delivery_detail::Pending<T>> pending;
    for (platform::Collider* collider :
         platform::Physics::OverlapSphere(centre, radius, targetMask.value, triggerInteraction)) {
      // A target with several colliders gives one record for each of them, all with the same
      // Result; duplicates are not merged here.
      T* found = collider->gameObject()->GetComponentInParent<T>();
      if (!found) continue;
      delivery_detail::Pending<T> p;
      p.record.Result = RefTo(found);
      p.record.LocatedCollider = platform::Ref<platform::Collider>::FromThis(collider);
      // With the centre at (0, 0, 0) and the contact at (3, 0, 0), the normal is (-1, 0, 0) and
      // the distance 3. Measuring to the contact, not to the object's position, times a large
      // collider by its near side.
      p.record.Position = collider->ClosestPoint(centre);
      p.record.Normal = platform::Normalized(centre - p.record.Position);
      p.delay = FrontDelay(glm::distance(p.record.Position, centre), radius, expandDuration, FloatTolerance);
      pending.push_back(std::move(p));
    }
    return StartDelivery<T>(*this, std::move(pending), std::move(onLocatedCallback), gameObject()->activeInHierarchy());
  }

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Weapons::Locators
