#pragma once
// Exploder: one expanding sphere. Receivers are hit as the sphere's front reaches
// them, each once; the first collider on a stopping layer that is not a receiver's
// first collider ends the blast, so a wall shields what lies behind it.
#include "gameplay/weapons_core/hit_records.h"
#include "gameplay/weapons_core/locators/sphere_locator.h"
#include "platform/core/component.h"

namespace NorwickGames::Vantrels::Weapons {

class Exploder : public platform::Component {
 public:
  platform::Ref<Locators::SphereLocator> locator;  // "Structure"
  platform::LayerMask stoppingLayers;
  std::shared_ptr<platform::GameObject> explosionFx;  // "Resources"; may be null
  std::shared_ptr<platform::GameObject> hitFx;        // may be null

  // The receivers hit, once the sphere has reached its radius or was stopped.
  HitsTask Explode(HitCallback onHit = {}, StopCallback onStop = {});

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Weapons
