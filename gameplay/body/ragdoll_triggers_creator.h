#pragma once
// RagdollTriggersCreator: gives each ragdoll bone a trigger copy of its collider on
// the "RagdollTriggers" layer, so hits, stings and needles can find the bone while
// the bone's own collider is off. Run by the authoring tool; the triggers are saved
// with the template. The game's variant marks each trigger as a BlisterTarget.
#include <string>

#include "gameplay/body/ragdoll.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::Player::View {

class RagdollTriggersCreator : public platform::Component {
 public:
  std::string namingFormat = "{0}_trigger";
  std::string triggersLayerName = "RagdollTriggers";
  bool addTriggerSources = false;
  RagdollBones bonesTriggers;
  bool markBlisterTargets = false;  // the game's variant

  RagdollBase* Target() const { return GetComponent<RagdollBase>(); }
  void CreateTriggers();
  void ClearTriggers();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Transform* MakeTrigger(platform::Transform* bone) const;
};

}  // namespace NorwickGames::Quenby::Player::View
