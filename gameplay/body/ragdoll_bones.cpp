/*
 * Keeps the bones in a fixed array of references and turns each into a plain pointer on request,
 * giving null for a bone that is unset or gone. Single lookups and writes check their key first.
 */
#include "gameplay/body/ragdoll_bones.h"

#include <stdexcept>
#include <string>

#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Quenby::Player::View {

namespace {
void CheckKey(int key) {
  // The test comes before the cast to size_t, which would turn -1 into a huge index. Key 10 is the
  // head; 11 throws.
  if (key < 0 || key >= RagdollBones::BonesAmount)
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'key') " +
                            std::to_string(key));
}
}  // namespace

platform::Transform* RagdollBones::GetBone(int key) const {
  CheckKey(key);
  return bones[static_cast<size_t>(key)].TryGet();
}

void RagdollBones::SetBone(int key, platform::Transform* bone) {
  CheckKey(key);
  bones[static_cast<size_t>(key)] = platform::Ref<platform::Transform>::FromThis(bone);
}

std::array<platform::Transform*, RagdollBones::BonesAmount> RagdollBones::Bones() const {
  std::array<platform::Transform*, BonesAmount> out{};
  for (int i = 0; i < BonesAmount; ++i) out[static_cast<size_t>(i)] = bones[static_cast<size_t>(i)].TryGet();
  return out;
}

void RagdollBones::ReflectBones(platform::reflect::Reflector& r) {
  // Name and bone are paired by index alone, so Names and Key must keep the same order.
  for (int i = 0; i < BonesAmount; ++i) r.Ref(Names[static_cast<size_t>(i)], bones[static_cast<size_t>(i)]);
}

}  // namespace NorwickGames::Quenby::Player::View
