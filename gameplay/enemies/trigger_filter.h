#pragma once
// TriggerFilter<T>: approves each T whose collider enters a trigger once. The T is
// the nearest one on the entering object or its ancestors, so the many colliders of
// one body report it a single time.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

class ITriggerFilter {
 public:
  virtual ~ITriggerFilter() = default;
  virtual bool FilterTransform(platform::Transform* target) = 0;
};

template <class T>
class TriggerFilter final : public ITriggerFilter {
 public:
  explicit TriggerFilter(std::function<void(T*)> onApproved) : OnApprovedCallback(std::move(onApproved)) {}

  std::function<void(T*)> OnApprovedCallback;
  std::vector<platform::Ref<T>> approvedComponents;

  bool FilterTransform(platform::Transform* target) override {
    if (!target) return false;
    T* found = target->GetComponentInParent<T>();
    if (!found) return false;
    bool known = std::any_of(approvedComponents.begin(), approvedComponents.end(),
                             [found](const platform::Ref<T>& r) { return r.TryGet() == found; });
    if (known) return false;
    approvedComponents.push_back(platform::Ref<T>::FromThis(found));
    if (OnApprovedCallback) OnApprovedCallback(found);
    return true;
  }
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View
