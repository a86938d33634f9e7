#pragma once
#include "platform/core/game_object.h"
#include "platform/physics/layer_mask.h"

namespace NorwickGames::Tools {

struct LayerMaskExtensions {
  // The bit of the layer is set; the shift is taken modulo 32, so layer 33 tests layer 1.
  static bool Contains(platform::LayerMask mask, int layer) {
    unsigned bits = static_cast<unsigned>(mask.value);
    unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    return bits == (bits | bit);
  }
  static bool Contains(platform::LayerMask mask, const platform::GameObject& object) {
    return Contains(mask, object.layer());
  }
};

}  // namespace NorwickGames::Tools
