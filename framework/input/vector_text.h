#pragma once
// The default text form of a screen vector, as the input logs print it: "(12.00, 3.50)".
#include <string>

#include <glm/glm.hpp>

namespace NorwickGames::Input {

std::string VectorText(glm::vec2 v);

}  // namespace NorwickGames::Input
