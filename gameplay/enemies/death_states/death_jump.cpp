/*
 * Draws the random direction and strength with which a dead body is thrown upwards.
 */
#include "gameplay/enemies/death_states/death_jump.h"

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

// The tilt must come first: up lies on the turn axis, so turning it before tilting would change
// nothing. A tilt of 0 stays vertical whatever the turn.
glm::vec3 JumpDirection(float tiltDegrees, float turnDegrees) {
  const glm::vec3 tilted = platform::AngleAxis(tiltDegrees, platform::Vector3::forward) * platform::Vector3::up;
  return platform::AngleAxis(turnDegrees, platform::Vector3::up) * tilted;
}

glm::vec3 RandomJumpDirection(const glm::vec2& angleRange) {
  const float tilt = platform::Random::Range(angleRange.x, angleRange.y);
  return JumpDirection(tilt, platform::Random::Range(0.0f, 360.0f));
}

// An amount of 10 with a deflection of 0.25 gives 7.5 to 12.5.
float DeflectedForce(float amount, float deflection) {
  return amount * (1.0f + platform::Random::Range(-deflection, deflection));
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
