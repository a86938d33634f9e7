#pragma once
// Where pictures come from: a texture or sprite is named by its resources path
// without extension ("Textures/Body", "UI/Coin") and read from "<path>.png"; a
// sprite named by a bare name is also looked for under "Sprites/".
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace platform::render {

std::optional<std::filesystem::path> FindTextureFile(const std::string& name);
// The picture's size in pixels without decoding it; none when there is no such file.
std::optional<glm::ivec2> TextureSize(const std::string& name);

}  // namespace platform::render
