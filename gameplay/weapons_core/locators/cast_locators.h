#pragma once
// The four cast shapes: a ray, a sphere, a box turned by a fixed world orientation
// (the anchor's own rotation is not used), and a capsule between two offsets taken
// into world space by the anchor.
#include "gameplay/weapons_core/locators/cast_locator.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

class RayCastLocator : public CastLocator {
 public:
  std::vector<platform::RaycastHit> GetCastResults(const glm::vec3& direction) override;
  std::vector<platform::RaycastHit> GetCastAllResults(const glm::vec3& direction) override;
};

class SphereCastLocator : public CastLocator {
 public:
  float sphereRadius = 0.5f;  // "Cast settings"
  std::vector<platform::RaycastHit> GetCastResults(const glm::vec3& direction) override;
  std::vector<platform::RaycastHit> GetCastAllResults(const glm::vec3& direction) override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class BoxCastLocator : public CastLocator {
 public:
  glm::vec3 boxHalfExtents{0.0f};  // "Cast settings"
  glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<platform::RaycastHit> GetCastResults(const glm::vec3& direction) override;
  std::vector<platform::RaycastHit> GetCastAllResults(const glm::vec3& direction) override;
  void Reflect(platform::reflect::Reflector& r) override;
};

class CapsuleCastLocator : public CastLocator {
 public:
  glm::vec3 point1LocalOffset{0.0f};  // "Cast settings"
  glm::vec3 point2LocalOffset{0.0f};
  float spheresRadius = 0.5f;
  glm::vec3 GetWorldPointFor(const glm::vec3& localOffset) const;
  std::vector<platform::RaycastHit> GetCastResults(const glm::vec3& direction) override;
  std::vector<platform::RaycastHit> GetCastAllResults(const glm::vec3& direction) override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Weapons::Locators
