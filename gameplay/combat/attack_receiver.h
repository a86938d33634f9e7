#pragma once
// AttackReceiver: the component through which anything that can be hurt takes
// hits. It sits with an IAffectTarget on the same object, hands each hit's instant
// part to it at once, and plays each modifier through a resolver that it advances
// every frame, in scaled game time, while the target reports itself available.
// While unavailable, resolvers keep their state and resume later.
#include <memory>
#include <vector>

#include "gameplay/combat/affect_interfaces.h"
#include "gameplay/combat/attack.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

namespace NorwickGames::Vantrels::Fighting::Logic {

class AttackReceiver : public platform::Component, public IResolversUpdater {
 public:
  platform::Event<bool> OnActivenessChanged;
  // The hips bone of the receiver's ragdoll, for weapons that pull or wrap it.
  platform::Ref<platform::Transform> RagdollHips;

  platform::Event<float>& OnResolversUpdate() override { return onResolversUpdate_; }

  bool IsActive() const { return isActive; }
  void SetIsActive(bool value);

  // A receiver whose set-up found no target ignores every attack (its set-up has
  // already logged why).
  void TryReceiveAttack(const Attack& attack);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void Register(const std::shared_ptr<IAffectResolver>& resolver, std::vector<std::shared_ptr<IAffectResolver>>& list);
  // The target while its component lives, else null.
  std::shared_ptr<IAffectTarget> Target() const;

  platform::Event<float> onResolversUpdate_;
  std::unique_ptr<IAffectResolversProvider> resolversProvider;
  std::vector<std::shared_ptr<IAffectResolver>> singleHitResolvers;
  std::vector<std::shared_ptr<IAffectResolver>> runningResolvers;
  // A component of this same object: the handle says whether it lives, the pointer
  // is the interface on it.
  platform::Ref<platform::Component> targetComponent_;
  IAffectTarget* resolvingTarget = nullptr;
  platform::ListenerToken availabilityToken_;
  bool isActive = false;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
