#pragma once
// RaycastDetector: a forward ray from an anchor, cast after all updates, that
// reports when it starts or stops seeing something and when the hit point moves.
// TransformPathAligner: keeps a target turning towards the level's straight path
// (the world line x = 0 along +z) and keeps its own object near that path.
#include <utility>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace NorwickGames::Quenby::Player::View {

class RaycastDetector : public platform::Component {
 public:
  platform::Event<bool> ResultAvailabilityChanged;
  platform::Event<const platform::RaycastHit&> ResultUpdated;
  platform::Ref<platform::Transform> rayAnchor;
  platform::LayerMask detectionLayerMask;
  float detectionDistance = 0.0f;
  bool isEnabled = false;
  bool drawRay = false;  // the headless build has no debug lines to draw it with

  bool IsEnabled() const { return isEnabled; }
  void SetIsEnabled(bool enabled) { isEnabled = enabled; }
  const std::pair<bool, platform::RaycastHit>& LastHitInfo() const { return lastHitInfo; }

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void LateUpdate() override;

 private:
  std::pair<bool, platform::RaycastHit> lastHitInfo{false, {}};
};

class TransformPathAligner : public platform::Component {
 public:
  platform::Ref<platform::Transform> targetTransform;
  float rotationSensitivity = 0.6f;
  float lookaheadDistance = 2.0f;
  bool isActive = true;
  glm::vec3 lowerOffsetCapping{-0.5f, -0.05f, -2.0f};
  glm::vec3 upperOffsetCapping{0.5f, 3.0f, 2.0f};

  bool IsActive() const { return isActive; }
  void SetIsActive(bool active) { isActive = active; }

  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void LateUpdate() override;
};

}  // namespace NorwickGames::Quenby::Player::View
