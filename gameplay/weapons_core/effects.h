#pragma once
// Effects: where the hit components put their particle effects (hit sparks, muzzle
// flashes, blasts). They come from the object pool: the effect templates carry the
// component that returns an instance to its pool when its particles stop, so hits
// that come every frame reuse a few instances instead of leaving copies behind. An
// effect template that is not set is skipped: every effect is optional to the hit.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"

namespace NorwickGames::Vantrels::Weapons {

class Effects {
 public:
  static void Spawn(const std::shared_ptr<platform::GameObject>& fxTemplate, const glm::vec3& position,
                    const glm::quat& rotation);
  // Looking along the direction with world up; no rotation for a zero direction.
  static glm::quat LookingAlong(const glm::vec3& direction);
};

}  // namespace NorwickGames::Vantrels::Weapons
