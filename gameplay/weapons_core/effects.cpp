/*
 * Spawns optional pooled effects and turns a direction, such as a surface normal, into the
 * rotation for them; it keeps no state.
 */
#include "gameplay/weapons_core/effects.h"

#include "platform/core/math.h"
#include "platform/pool/object_pool.h"

namespace NorwickGames::Vantrels::Weapons {

void Effects::Spawn(const std::shared_ptr<platform::GameObject>& fxTemplate, const glm::vec3& position,
                    const glm::quat& rotation) {
  if (fxTemplate) platform::pool::ObjectPool::Spawn(fxTemplate, position, rotation);
}

glm::quat Effects::LookingAlong(const glm::vec3& direction) {
  glm::vec3 forward = platform::Normalized(direction);
  // A zero vector gives LookRotation no direction to face.
  if (forward == glm::vec3(0.0f)) return platform::Quaternion::identity;
  return platform::LookRotation(forward, platform::Vector3::up);
}

}  // namespace NorwickGames::Vantrels::Weapons
