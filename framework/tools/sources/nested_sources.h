#pragma once
// Nested sources: gather the events of many child sources into one. When created they
// subscribe to the three events of every listed source, in list order, and re-raise
// each event unchanged on their own.
//
// They unsubscribe again when destroyed, and a re-raise checks that the nested source
// itself is still alive: a child source that outlives its parent must not call into
// a destroyed one.
#include <vector>

#include "framework/tools/sources/collision_source.h"
#include "framework/tools/sources/trigger_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Tools {

template <class Source, class Interface>
class NestedSource : public platform::Component, public Interface {
 public:
  using Handler = typename Interface::Handler;

  std::vector<platform::Ref<Source>> nestedSources;  // "Targets"
  bool autoDetectSources = false;                    // "Nested settings"

  Handler& OnEnter() override { return onEnter_; }
  Handler& OnStay() override { return onStay_; }
  Handler& OnExit() override { return onExit_; }

  void Awake() override {
    auto self = platform::Ref<NestedSource>::FromThis(this);
    for (auto& ref : nestedSources) {
      Source* source = ref.TryGet();
      if (!source) continue;
      Subscription s{ref, {}, {}, {}};
      s.enter = source->OnEnter().AddListener(Forward(self, &Interface::OnEnter));
      s.stay = source->OnStay().AddListener(Forward(self, &Interface::OnStay));
      s.exit = source->OnExit().AddListener(Forward(self, &Interface::OnExit));
      subscriptions_.push_back(s);
    }
  }

  void OnDestroy() override {
    for (auto& s : subscriptions_) {
      if (Source* source = s.source.TryGet()) {
        source->OnEnter().RemoveListener(s.enter);
        source->OnStay().RemoveListener(s.stay);
        source->OnExit().RemoveListener(s.exit);
      }
    }
    subscriptions_.clear();
  }

  // The editor's validation hook: with autoDetectSources set, appends every source on
  // this object and its active children that is not listed yet.
  void OnValidate() {
    if (!autoDetectSources || !gameObject()) return;
    for (Source* found : gameObject()->template GetComponentsInChildren<Source>()) {
      bool listed = false;
      for (auto& ref : nestedSources) listed = listed || ref.raw() == found;
      if (!listed) nestedSources.push_back(platform::Ref<Source>::FromThis(found));
    }
  }

  void Reflect(platform::reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Ref("nestedSources", nestedSources);
    r.Field("autoDetectSources", autoDetectSources);
  }
  bool WantsFrameCalls() const override { return false; }

 private:
  struct Subscription {
    platform::Ref<Source> source;
    platform::ListenerToken enter, stay, exit;
  };

  static auto Forward(platform::Ref<NestedSource> self, Handler& (Interface::*which)()) {
    return [self, which](auto... args) {
      if (NestedSource* me = self.TryGet()) (me->*which)().Invoke(args...);
    };
  }

  Handler onEnter_, onStay_, onExit_;
  std::vector<Subscription> subscriptions_;
};

class NestedTriggersSource : public NestedSource<TriggerSource, ITriggerSource<>> {};
class NestedCollisionSource : public NestedSource<CollisionSource, ICollisionSource<>> {};

}  // namespace NorwickGames::Tools
