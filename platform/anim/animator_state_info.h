#pragma once
// A snapshot of where a layer's playhead is, as GetCurrentAnimatorStateInfo gives it.
#include <string>
#include <string_view>

#include "platform/anim/animator_hash.h"

namespace platform::anim {

struct AnimatorStateInfo {
  std::string name;  // the state's short name; empty when the layer plays nothing
  std::string layerName;
  int shortNameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  int tagHash = 0;
  float normalizedTime = 0.0f;   // keeps counting past 1: the integer part is the loops done
  float length = 0.0f;           // seconds of one clip length at speed 1
  float speed = 1.0f;            // the state's speed
  float speedMultiplier = 1.0f;  // its speed parameter's value, 1 without one
  bool loop = false;

  // True for the short name or the "Layer.State" path.
  bool IsName(std::string_view stateName) const {
    const int hash = StringToHash(stateName);
    return !name.empty() && (hash == shortNameHash || hash == fullPathHash);
  }
  bool IsTag(std::string_view tag) const { return !name.empty() && StringToHash(tag) == tagHash; }
};

}  // namespace platform::anim
