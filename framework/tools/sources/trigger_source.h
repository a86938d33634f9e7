#pragma once
// TriggerSource: re-raises the trigger contacts the engine reports to its own object
// as events anyone can subscribe to. The first argument is always the serialized
// `attachedCollider` (null when unset), not the collider that was touched.
#include "framework/tools/sources/trigger_source_interfaces.h"
#include "platform/core/component.h"

namespace NorwickGames::Tools {

class TriggerSource : public platform::Component, public ITriggerSource<> {
 public:
  platform::Ref<platform::Collider> attachedCollider;  // "Structure"

  Handler& OnEnter() override { return onEnter_; }
  Handler& OnStay() override { return onStay_; }
  Handler& OnExit() override { return onExit_; }

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerStay(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  Handler onEnter_, onStay_, onExit_;
};

}  // namespace NorwickGames::Tools
