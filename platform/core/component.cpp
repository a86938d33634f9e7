/*
 * Ties a component's enabled flag, coroutines and destruction to its game object. Changes reach
 * the Engine only while that object is live and active; otherwise just the flag is stored.
 * Destruction is queued for a live object and immediate without one, and both routes are meant to
 * end in DestroyNow, which does the teardown in a fixed order.
 */
#include "platform/core/component.h"

#include "platform/async/routine.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"

namespace platform {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  // Returned by reference, so the empty tag needs static lifetime.
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed() && gameObject_ && gameObject_->live() && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive object neither enabling nor disabling triggers a callback here.
  if (!gameObject_ || !gameObject_->live() || !gameObject_->activeInHierarchy()) return;
  if (enabled)
    Engine::AwakenComponent(this);
  else
    Engine::DisableComponent(this);
}

void Component::Reflect(reflect::Reflector& r) { r.Field("enabled", enabled_); }

async::Routine* Component::StartCoroutine(async::Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !gameObject_->live() || destroyed()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" +
                    (gameObject_ ? gameObject_->name() : std::string("")) + "' is inactive!");
    return nullptr;
  }
  // The runner is created on first use, so components without coroutines carry only a null
  // pointer.
  if (!routines_) routines_ = std::make_unique<async::RoutineRunner>(this);
  return routines_->Start(std::move(routine));
}

void Component::StopCoroutine(async::Routine* routine) {
  if (routines_) routines_->Stop(routine);
}

void Component::StopAllCoroutines() {
  if (routines_) routines_->StopAll();
}

void Component::ScheduleDestroy() {
  // Repeated requests queue the component once.
  if (pendingDestroy_) return;
  if (!gameObject_ || !gameObject_->live()) {
    DestroyNow();
    return;
  }
  pendingDestroy_ = true;
  Engine::QueueDestroy(shared_from_this());
}

void Component::DestroyNow() {
  if (destroyed()) return;
  // Without this reference, erasing the list entry below could free the component while this
  // method still uses it.
  auto self = shared_from_this();  // the object's list may hold the last owner
  Engine::DisableComponent(this);
  if (awoken_) {
    // Cleared before the call so that a nested DestroyNow cannot run OnDestroy twice. A component
    // that never awoke gets no OnDestroy.
    awoken_ = false;
    Engine::Call(this, &Component::OnDestroy);
  }
  if (routines_) routines_->StopAll();
  Engine::Unregister(this);
  MarkDestroyed();
  // The transform stays in the component list, and the listener count drops only when an entry was
  // really removed.
  if (gameObject_ && gameObject_->transform() != this) {
    auto& list = gameObject_->components_;
    if (std::erase_if(list, [this](const std::shared_ptr<Component>& c) { return c.get() == this; }) > 0 &&
        WantsContactCalls())
      --gameObject_->contactListeners_;
  }
}

}  // namespace platform
