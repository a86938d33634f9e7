#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::ui {

VANTRELS_REGISTER(CanvasGroup, platform::Component);

namespace {

// Calls visit(group) for each effective group from the object upwards, stopping
// after a group that ignores its parents or when visit returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* go = &object; go; go = go->Parent()) {
    bool stop = false;
    for (auto* group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // Alpha is a fraction; NaN reads as fully transparent rather than poisoning colours.
  alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
  return allowed;
}

void CanvasGroup::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("alpha", alpha_);
  r.Field("interactable", interactable_);
  r.Field("blocksRaycasts", blocksRaycasts_);
  r.Field("ignoreParentGroups", ignoreParentGroups_);
  SetAlpha(alpha_);
}

}  // namespace platform::ui
