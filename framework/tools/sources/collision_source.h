#pragma once
// CollisionSource: re-raises the collision contacts the engine reports to its own
// object, with the serialized `attachedRigidbody` (null when unset) as first argument.
#include "framework/tools/sources/trigger_source_interfaces.h"
#include "platform/core/component.h"

namespace NorwickGames::Tools {

class CollisionSource : public platform::Component, public ICollisionSource<> {
 public:
  platform::Ref<platform::Rigidbody> attachedRigidbody;  // "Structure"

  Handler& OnEnter() override { return onEnter_; }
  Handler& OnStay() override { return onStay_; }
  Handler& OnExit() override { return onExit_; }

  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionStay(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  Handler onEnter_, onStay_, onExit_;
};

}  // namespace NorwickGames::Tools
