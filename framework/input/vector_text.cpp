/*
 * Formats both components with two decimals, so 3.5 becomes 3.50.
 */
#include "framework/input/vector_text.h"

#include "platform/core/format.h"

namespace NorwickGames::Input {

std::string VectorText(glm::vec2 v) { return platform::Format("({0:F2}, {1:F2})", v.x, v.y); }

}  // namespace NorwickGames::Input
