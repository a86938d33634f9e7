#include "gameplay/weapons_core/effects.h"

#include "platform/core/instantiate.h"
#include "platform/core/math.h"

namespace NorwickGames::Vantrels::Weapons {

void Effects::Spawn(const platform::Ref<platform::GameObject>& fxTemplate, const glm::vec3& position,
                    const glm::quat& rotation) {
  platform::GameObject* original = fxTemplate.TryGet();
  if (!original) return;
  platform::Instantiate(*original, position, rotation);
}

glm::quat Effects::LookingAlong(const glm::vec3& direction) {
  glm::vec3 forward = platform::Normalized(direction);
  if (forward == glm::vec3(0.0f)) return platform::Quaternion::identity;
  return platform::LookRotation(forward, platform::Vector3::up);
}

}  // namespace NorwickGames::Vantrels::Weapons
