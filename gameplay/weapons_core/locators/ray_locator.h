#pragma once
// RayLocator: the moving body's sweep. Each call casts one ray along the anchor's
// forward over the stretch travelled since the last step and the next one (speed x
// delta time either side of the anchor) and reports at once what it hit, when that
// is a collider of a rigid body whose own object carries a T.
#include "gameplay/weapons_core/locators/locator.h"
#include "platform/core/game_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/query_trigger_interaction.h"
#include "platform/physics/rigidbody.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

class RayLocator : public Locator {
 public:
  platform::Ref<platform::Transform> anchor;  // "Structure"
  platform::LayerMask targetMask;
  platform::QueryTriggerInteraction triggerInteraction = platform::QueryTriggerInteraction::UseGlobal;
  float speed = 0.0f;

  // The callback is not called: the one record is in the completed task.
  template <class T>
  LocatedTask<T> Sweep(LocatedCallback<T> = {}) {
    std::vector<LocatorResult<T>> results;
    platform::Transform* a = anchor.TryGet();
    if (!a) a = transform();
    float step = speed * platform::Time::deltaTime();
    glm::vec3 forward = a->forward();
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(a->position() - forward * step, forward, hit, 2.0f * step, targetMask.value,
                                   triggerInteraction) &&
        hit.rigidbody) {
      if (T* found = hit.rigidbody->gameObject()->GetComponent<T>()) {
        LocatorResult<T> record;
        record.Result = RefTo(found);
        record.LocatedCollider = platform::Ref<platform::Collider>::FromThis(hit.collider);
        record.Position = hit.point;
        record.Normal = hit.normal;
        record.BulletBody = platform::Ref<platform::Transform>::FromThis(transform());
        results.push_back(std::move(record));
      }
    }
    return LocatedTask<T>::FromResult(std::move(results));
  }

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Weapons::Locators
