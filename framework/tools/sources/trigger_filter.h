#pragma once
// TriggerFilter<TIn, TOut>: passes a trigger event of the ITriggerSource<TIn> on its
// object on only when the other party carries a TOut (by default: on its object or
// its parents). With the default flags only enters pass. Every report that passes is
// raised: no counting of enters against exits.
#include "framework/tools/sources/trigger_source_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Tools {

template <class TIn, class TOut>
class TriggerFilter : public platform::Component, public ITriggerSource<TOut> {
 public:
  using Handler = typename ITriggerSource<TOut>::Handler;

  bool ignoreOnEnter = false;  // "Settings"
  bool ignoreOnStay = true;
  bool ignoreOnExit = true;

  Handler& OnEnter() override { return onEnter_; }
  Handler& OnStay() override { return onStay_; }
  Handler& OnExit() override { return onExit_; }

  ITriggerSource<TIn>* Source() const { return source_; }
  // Leaves the previous source (if any) and listens to the new one (if any).
  void SetSource(ITriggerSource<TIn>* source) {
    Unsubscribe();
    source_ = source;
    if (!source_) return;
    sourceKeep_ = SharedOf(source_);
    auto self = platform::Ref<TriggerFilter>::FromThis(this);
    enter_ = source_->OnEnter().AddListener([self](platform::Collider* reporter, TIn* other) {
      if (auto* me = self.TryGet(); me && !me->ignoreOnEnter)
        me->Pass(me->onEnter_, reporter, me->FilterOnEnter(other));
    });
    stay_ = source_->OnStay().AddListener([self](platform::Collider* reporter, TIn* other) {
      if (auto* me = self.TryGet(); me && !me->ignoreOnStay) me->Pass(me->onStay_, reporter, me->FilterOnStay(other));
    });
    exit_ = source_->OnExit().AddListener([self](platform::Collider* reporter, TIn* other) {
      if (auto* me = self.TryGet(); me && !me->ignoreOnExit) me->Pass(me->onExit_, reporter, me->FilterOnExit(other));
    });
  }

  // The creation hook: the source on the same object.
  void Awake() override { SetSource(GetComponent<ITriggerSource<TIn>>()); }
  void OnDestroy() override { Unsubscribe(); }

  void Reflect(platform::reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Field("ignoreOnEnter", ignoreOnEnter);
    r.Field("ignoreOnStay", ignoreOnStay);
    r.Field("ignoreOnExit", ignoreOnExit);
  }
  bool WantsFrameCalls() const override { return false; }

 protected:
  TriggerFilter() = default;

  virtual TOut* FilterOnEnter(TIn* other) { return Find(other); }
  virtual TOut* FilterOnStay(TIn* other) { return Find(other); }
  virtual TOut* FilterOnExit(TIn* other) { return Find(other); }

 private:
  static TOut* Find(TIn* other) { return other ? other->template GetComponentInParent<TOut>() : nullptr; }
  // The source is a component; holding its memory keeps Unsubscribe safe even after
  // the source was destroyed first.
  static std::shared_ptr<void> SharedOf(ITriggerSource<TIn>* source) {
    auto* component = dynamic_cast<platform::Component*>(source);
    return component ? component->shared_from_this() : nullptr;
  }
  void Pass(Handler& event, platform::Collider* reporter, TOut* found) {
    if (found) event.Invoke(reporter, found);
  }
  void Unsubscribe() {
    if (source_) {
      source_->OnEnter().RemoveListener(enter_);
      source_->OnStay().RemoveListener(stay_);
      source_->OnExit().RemoveListener(exit_);
    }
    source_ = nullptr;
    sourceKeep_.reset();
  }

  Handler onEnter_, onStay_, onExit_;
  ITriggerSource<TIn>* source_ = nullptr;
  std::shared_ptr<void> sourceKeep_;
  platform::ListenerToken enter_, stay_, exit_;
};

}  // namespace NorwickGames::Tools
