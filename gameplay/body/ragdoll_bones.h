#pragma once
// RagdollBones: the eleven bones of a character's ragdoll, by key. Keys outside
// 0 .. 10 throw std::out_of_range.
#include <array>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace NorwickGames::Quenby::Player::View {

struct RagdollBones {
  static constexpr int BonesAmount = 11;
  // Key order: also the order of the serialized names.
  static constexpr std::array<std::string_view, BonesAmount> Names = {
      "pelvis",    "leftHips", "leftKnee",   "rightHips",   "rightKnee", "leftArm",
      "leftElbow", "rightArm", "rightElbow", "middleSpine", "head"};
  enum Key {
    Pelvis,
    LeftHips,
    LeftKnee,
    RightHips,
    RightKnee,
    LeftArm,
    LeftElbow,
    RightArm,
    RightElbow,
    MiddleSpine,
    Head
  };

  std::array<platform::Ref<platform::Transform>, BonesAmount> bones;

  platform::Transform* GetBone(int key) const;
  void SetBone(int key, platform::Transform* bone);
  platform::Transform* operator[](int key) const { return GetBone(key); }
  std::array<platform::Transform*, BonesAmount> Bones() const;

  // Reflects the bones under their names, so templates reference them one by one.
  void ReflectBones(platform::reflect::Reflector& r);
};

}  // namespace NorwickGames::Quenby::Player::View
