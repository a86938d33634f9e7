#include "platform/anim/animator_system.h"

#include <algorithm>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"

namespace platform::anim {
namespace {

struct SystemState {
  std::vector<Ref<Animator>> animators;
  bool hookAdded = false;
};

SystemState& S() {
  static SystemState state;
  return state;
}

bool Contains(const Animator* animator) {
  auto& list = S().animators;
  return std::any_of(list.begin(), list.end(), [&](const Ref<Animator>& r) { return r.raw() == animator; });
}

}  // namespace

void AnimatorSystem::Add(Animator* animator) {
  auto& s = S();
  // Added on the first animator rather than at static initialisation, so the frame
  // loop's statics certainly exist; it stays for the process.
  if (!s.hookAdded) {
    s.hookAdded = true;
    FrameLoop::AddHook(FramePhase::Animation, [] { UpdateAll(); });
  }
  if (!Contains(animator)) s.animators.push_back(Ref<Animator>::FromThis(animator));
}

void AnimatorSystem::Remove(const Animator* animator) {
  std::erase_if(S().animators, [&](const Ref<Animator>& r) { return r.raw() == animator; });
}

void AnimatorSystem::UpdateAll() {
  // Events may enable, disable or destroy animators: walk a snapshot and skip those
  // that left the list meanwhile.
  auto snapshot = S().animators;
  for (auto& ref : snapshot) {
    auto animator = ref.lock();
    if (!animator || !Contains(animator.get()) || !animator->isActiveAndEnabled()) continue;
    const float delta =
        animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    RunLoggingErrors([&] { animator->Update(delta); });
  }
  std::erase_if(S().animators, [](const Ref<Animator>& r) { return !r.alive(); });
}

size_t AnimatorSystem::count() { return S().animators.size(); }

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { S().animators.clear(); });

}  // namespace platform::anim
