/*
 * Keeps one process-wide list of components and drives their callbacks from it. Awakening a tree
 * runs Awake once per component, then registers it and runs OnEnable; the Run functions walk the
 * list for Start and the per-frame calls. Destroying is deferred: objects wait in a queue until
 * FlushDestroys, which also closes the gaps that unregistering leaves. A component's frameIndex_
 * and its slot in the list must always agree.
 */
#include "platform/core/engine.h"
#include "platform/core/engine_teardown.h"

#include <vector>

#include "platform/async/routine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {
namespace {

struct EngineState {
  // Creation order; destroyed entries are nulled and compacted at the end of the frame.
  std::vector<Component*> frameList;
  size_t holes = 0;
  std::vector<std::shared_ptr<Object>> destroyQueue;
};

EngineState& State() {
  static EngineState state;
  return state;
}

}  // namespace

void Engine::Register(Component* c) {
  // Every component waits here for its Start; those that want no per-frame calls
  // leave the list once started.
  if (c->frameIndex_ >= 0 || (c->started_ && !c->WantsFrameCalls())) return;
  auto& s = State();
  c->frameIndex_ = static_cast<int>(s.frameList.size());
  s.frameList.push_back(c);
}

void Engine::Compact() {
  auto& s = State();
  if (s.holes == 0) return;
  size_t out = 0;
  // Order is kept and out never passes i, so the move is done in place: [A, null, B] becomes [A,
  // B] and B's frameIndex_ goes from 2 to 1. The Run loops fix their count beforehand, so this
  // must not happen inside one.
  for (size_t i = 0; i < s.frameList.size(); ++i) {
    if (Component* c = s.frameList[i]) {
      c->frameIndex_ = static_cast<int>(out);
      s.frameList[out++] = c;
    }
  }
  s.frameList.resize(out);
  s.holes = 0;
}

void Engine::Guard(const std::function<void()>& action) { RunLoggingErrors(action); }

void Engine::Call(Component* component, void (Component::*callback)()) {
  RunLoggingErrors([&] { (component->*callback)(); });
}

void Engine::AwakenComponent(Component* c) {
  if (c->destroyed() || c->pendingDestroy_) return;
  if (!c->awoken_) {
    // Set before the call, so an Awake that leads back here cannot run twice.
    c->awoken_ = true;
    Call(c, &Component::Awake);
  }
  // Awake may have disabled, deactivated or destroyed it.
  if (c->destroyed() || !c->enabled_ || c->enabledCalled_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy())
    return;
  // Flag and registration come before OnEnable: if that callback disables the component,
  // DisableComponent sees the flag and still delivers OnDisable.
  c->enabledCalled_ = true;
  Register(c);
  Call(c, &Component::OnEnable);
}

void Engine::Awaken(GameObject* root) {
  if (!root || !root->live() || !root->activeInHierarchy()) return;
  // Copy: callbacks may add components or children while we walk.
  auto self = std::static_pointer_cast<GameObject>(root->shared_from_this());
  auto components = root->components_;
  for (auto& c : components) {
    if (!root->activeInHierarchy()) return;
    if (c->gameObject_ == root) AwakenComponent(c.get());
  }
  auto children = root->transform()->children();
  for (auto& child : children)
    if (child->transform()->parent() == root->transform()) Awaken(child.get());
}

void Engine::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  // Cleared first so a nested call returns at once. The component keeps its slot in the frame
  // list, where the Run loops skip it while it is disabled.
  c->enabledCalled_ = false;
  if (c->routines_) c->routines_->StopAll();
  Call(c, &Component::OnDisable);
}

void Engine::Deactivate(GameObject* root) {
  if (!root) return;
  auto self = std::static_pointer_cast<GameObject>(root->shared_from_this());
  auto components = root->components_;
  for (auto& c : components) DisableComponent(c.get());
  auto children = root->transform()->children();
  for (auto& child : children)
    if (child->activeSelf()) Deactivate(child.get());
}

void Engine::Unregister(Component* c) {
  auto& s = State();
  if (c->frameIndex_ < 0) return;
  if (static_cast<size_t>(c->frameIndex_) < s.frameList.size() && s.frameList[c->frameIndex_] == c) {
    // Nulled, not erased: erasing would shift the later entries under a running loop and falsify
    // their frameIndex_.
    s.frameList[c->frameIndex_] = nullptr;
    ++s.holes;
  }
  c->frameIndex_ = -1;
}

size_t Engine::registeredCount() { return State().frameList.size() - State().holes; }

void Engine::QueueDestroy(const std::shared_ptr<Object>& object) { State().destroyQueue.push_back(object); }

void Engine::FlushDestroys() {
  auto& s = State();
  // Destroying may queue more (OnDestroy destroying others): those go too, this frame.
  while (!s.destroyQueue.empty()) {
    auto queue = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    for (auto& object : queue)
      if (!object->destroyed()) Object::DestroyImmediate(object.get());
  }
  Compact();
}

void Engine::RunFixedUpdates() {
  auto& s = State();
  size_t count = s.frameList.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index on each turn, since a callback may register components and make the vector
    // reallocate.
    Component* c = s.frameList[i];
    if (c && c->started_ && c->isActiveAndEnabled()) Call(c, &Component::FixedUpdate);
  }
}

void Engine::RunStartsAndUpdates() {
  auto& s = State();
  // Components created during this phase start on the next frame.
  size_t count = s.frameList.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.frameList[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      // Set before the call, so a Start that throws is logged and not retried.
      c->started_ = true;
      Call(c, &Component::Start);
      if (!c->WantsFrameCalls() && s.frameList[i] == c) Unregister(c);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.frameList[i];
    if (c && c->started_ && c->isActiveAndEnabled()) Call(c, &Component::Update);
  }
}

void Engine::RunLateUpdates() {
  auto& s = State();
  size_t count = s.frameList.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.frameList[i];
    if (c && c->started_ && c->isActiveAndEnabled()) Call(c, &Component::LateUpdate);
  }
}

void Engine::Reset() {
  auto& s = State();
  // Components that outlive the reset need -1, or Register would take them as already listed.
  for (Component* c : s.frameList)
    if (c) c->frameIndex_ = -1;
  s.frameList.clear();
  s.holes = 0;
  s.destroyQueue.clear();
}

void TearDownEngine() {
  // Flush first: Reset drops whatever is still queued without destroying it.
  Engine::FlushDestroys();
  Engine::Reset();
}

}  // namespace platform
