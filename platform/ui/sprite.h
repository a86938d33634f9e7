#pragma once
// Sprite: a picture asset known by its name. Pixels are the renderer's concern
// (it resolves the name); the UI only carries the reference.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace platform::ui {

class Sprite final : public Object {
 public:
  // Pixels kept unstretched at each edge when an image draws the sprite sliced:
  // left, bottom, right, top.
  glm::vec4 border{0.0f};

  static std::shared_ptr<Sprite> Create(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(std::move(name));
    return sprite;
  }
};

}  // namespace platform::ui
