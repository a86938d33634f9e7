#pragma once
// Writes the transform curves of the layers' playing clips to the animator's
// object and its descendants. Only the properties some curve animates are written,
// so an object's other properties stay free for code and tweens. Through a
// cross-fade a property both clips animate is mixed by the fade's progress; later
// layers override earlier ones.
#include <vector>

#include "platform/anim/layer_playback.h"

namespace platform {
class Transform;
}

namespace platform::anim {

void ApplyPose(Transform& root, const std::vector<LayerPlayback>& layers);

}  // namespace platform::anim
