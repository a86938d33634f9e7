#pragma once
// Sprite: a picture asset known by its name. Pixels are the renderer's concern
// (it resolves the name); the UI only carries the reference.
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace platform::ui {

class Sprite final : public Object {
 public:
  static std::shared_ptr<Sprite> Create(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(std::move(name));
    return sprite;
  }
};

}  // namespace platform::ui
