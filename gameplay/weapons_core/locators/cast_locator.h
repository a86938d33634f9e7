#pragma once
// CastLocator: a shape swept from the cast anchor along a direction over `distance`;
// the hits are delivered as the front travels the distance over `castDuration`. With
// `castAll` every hit counts (in the engine's order), otherwise only the first, and a
// first hit without a T yields nothing even when a later one has one.
#include <vector>

#include "gameplay/weapons_core/locators/delivery.h"
#include "platform/core/game_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/query_trigger_interaction.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

class CastLocator : public platform::Component {
 public:
  static constexpr float FloatTolerance = 0.0001f;

  platform::Ref<platform::Transform> castAnchor;  // "Structure"
  float distance = 5.0f;                          // "Settings"
  float castDuration = 0.5f;
  platform::LayerMask targetMask;
  platform::QueryTriggerInteraction triggerInteraction = platform::QueryTriggerInteraction::UseGlobal;
  bool castAll = false;

  // Zero or one hit: the first.
  virtual std::vector<platform::RaycastHit> GetCastResults(const glm::vec3& direction) = 0;
  virtual std::vector<platform::RaycastHit> GetCastAllResults(const glm::vec3& direction) = 0;

  glm::vec3 AnchorPosition() const {
    platform::Transform* a = castAnchor.TryGet();
    return (a ? a : transform())->position();
  }

  template <class T>
  LocatedTask<T> LocateInDirection(const glm::vec3& direction, LocatedCallback<T> onLocatedCallback = {}) {
    auto hits = castAll ? GetCastAllResults(direction) : GetCastResults(direction);
    glm::vec3 origin = AnchorPosition();
    std::vector<delivery_detail::Pending<T>> pending;
    for (const auto& hit : hits) {
      T* found = hit.collider ? hit.collider->gameObject()->GetComponentInParent<T>() : nullptr;
      if (!found) continue;
      delivery_detail::Pending<T> p;
      p.record.Result = RefTo(found);
      p.record.LocatedCollider = platform::Ref<platform::Collider>::FromThis(hit.collider);
      p.record.Position = hit.point;
      p.record.Normal = hit.normal;
      p.delay = FrontDelay(glm::distance(p.record.Position, origin), distance, castDuration, FloatTolerance);
      pending.push_back(std::move(p));
    }
    // The engine refuses (and logs) a routine on an inactive object.
    return StartDelivery<T>(*this, std::move(pending), std::move(onLocatedCallback), true);
  }

  template <class T>
  LocatedTask<T> LocateInPointDirection(const glm::vec3& pointPosition, LocatedCallback<T> onLocatedCallback = {}) {
    return LocateInDirection<T>(pointPosition - AnchorPosition(), std::move(onLocatedCallback));
  }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Weapons::Locators
