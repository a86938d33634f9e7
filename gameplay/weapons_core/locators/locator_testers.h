#pragma once
// Editor aids: run a locator's query from a button and log what it finds. Not used
// by the game. (The debug rays they would draw in the scene view have no headless
// counterpart; the logs are the whole output here.)
#include <glm/glm.hpp>

#include "gameplay/weapons_core/locators/locators.h"
#include "platform/async/task.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

class CastLocatorTester : public platform::Component {
 public:
  platform::Ref<CastLocator> locator;                   // "Structure"
  glm::vec4 locatedBeamsColor{0.0f, 1.0f, 0.0f, 1.0f};  // "Debug"
  float locatedBeamsDuration = 1.0f;

  // Along this object's forward, for attack receivers or for plain transforms.
  platform::async::Task<void> TestAttackReceivers();
  platform::async::Task<void> TestTransforms();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

class StaticLocatorTester : public platform::Component {
 public:
  platform::Ref<SphereLocator> locator;                 // "Structure"
  glm::vec4 locatedBeamsColor{0.0f, 1.0f, 0.0f, 1.0f};  // "Debug"
  float locatedBeamsDuration = 1.0f;

  // Both run the sphere query for attack receivers.
  platform::async::Task<void> TestAttackReceivers();
  platform::async::Task<void> TestTransforms();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Weapons::Locators
