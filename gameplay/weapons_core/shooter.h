#pragma once
// Shooter: one cast from the shoot anchor along a direction. A non-piercing shot
// ends at the first receiver it hits; any shot ends at a stopping layer.
//
// Both effect templates are required of the template. One that is missing is
// reported as an error when the shooter starts, naming the field, and its effect is
// then skipped: the shot still hits.
#include "gameplay/weapons_core/hit_records.h"
#include "gameplay/weapons_core/locators/cast_locator.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Weapons {

class Shooter : public platform::Component {
 public:
  platform::Ref<platform::Transform> shootAnchor;  // "Structure"
  platform::Ref<Locators::CastLocator> locator;
  platform::LayerMask stoppingLayers;
  std::shared_ptr<platform::GameObject> shootFx;  // "Resources"
  std::shared_ptr<platform::GameObject> hitFx;
  bool isPiercing = false;  // "Settings"

  HitsTask ShootInPointDirection(const glm::vec3& pointPosition, HitCallback onHit = {}, StopCallback onStop = {});
  HitsTask ShootInDirection(const glm::vec3& locatorDirection, HitCallback onHit = {}, StopCallback onStop = {});

  void Start() override { ReportMissingTemplates(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  glm::vec3 AnchorPosition() const;
  void ReportMissingTemplates();
  bool checkedTemplates_ = false;
};

}  // namespace NorwickGames::Vantrels::Weapons
