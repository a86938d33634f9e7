#pragma once
// The random throw up into the air that the burning bump and the transformed model
// share.
#include <glm/glm.hpp>

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

// The way a dead body is thrown up: straight up tilted by `tiltDegrees` about the
// forward axis, then turned by `turnDegrees` about the vertical.
glm::vec3 JumpDirection(float tiltDegrees, float turnDegrees);
// A random jump: the tilt drawn within `angleRange` (degrees), the turn within a
// full circle.
glm::vec3 RandomJumpDirection(const glm::vec2& angleRange);
// `amount` varied by a uniform share within +-`deflection`.
float DeflectedForce(float amount, float deflection);

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
