#pragma once
// Effects: where the hit components put their particle effects (hit sparks, muzzle
// flashes, blasts). An effect template that is not set is skipped: every effect of
// the hit components is optional to the hit itself.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace NorwickGames::Vantrels::Weapons {

class Effects {
 public:
  static void Spawn(const platform::Ref<platform::GameObject>& fxTemplate, const glm::vec3& position,
                    const glm::quat& rotation);
  // Looking along the direction with world up; no rotation for a zero direction.
  static glm::quat LookingAlong(const glm::vec3& direction);
};

}  // namespace NorwickGames::Vantrels::Weapons
