#pragma once
// Component: behaviour attached to a GameObject, called by the frame loop in the
// engine's order. A component is "live" once its object is in a scene; objects of a
// template (not in a scene) hold components that receive no calls at all.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
namespace async {
class Routine;
class RoutineRunner;
}  // namespace async

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Only Behaviour-like components honour this; Transform ignores it.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // enabled and its object active in the hierarchy and in a scene.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Frame-stepped routines hosted by this component (see platform/async/routine.h).
  // Refused (an error logged, null returned) when the object is inactive.
  async::Routine* StartCoroutine(async::Routine routine);
  void StopCoroutine(async::Routine* routine);
  void StopAllCoroutines();

  // Life cycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, delivered by the physics layer.
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  void Reflect(reflect::Reflector& r) override;

  // Which of the per-frame calls a class overrides is not knowable in C++; components
  // that never need Update/LateUpdate/FixedUpdate may opt out to cost nothing per frame.
  // Start is still called for them.
  virtual bool WantsFrameCalls() const { return true; }
  // Likewise for the trigger and collision callbacks: a class that never overrides
  // them may opt out, so the physics layer neither builds contact records for it
  // nor calls it for every touching pair of every step.
  virtual bool WantsContactCalls() const { return true; }

 protected:
  void DestroyNow() override;
  void ScheduleDestroy() override;

 private:
  friend class GameObject;
  friend class ComponentLifecycle;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  int frameIndex_ = -1;         // slot in the engine's per-frame list, -1 when not in it
  bool pendingDestroy_ = false;
  std::unique_ptr<async::RoutineRunner> routines_;
};

}  // namespace platform

#include "platform/core/game_object.h"
