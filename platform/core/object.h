#pragma once
// Object: the base of game objects, components and assets, and Ref<T>, the weak
// handle everyone but the owner holds. Ownership is explicit (scene -> root objects,
// transform -> children, game object -> components); a Ref turns false once the
// object is destroyed, so "the object is gone" is a test, never a dangling pointer.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/type_name.h"
#include "platform/reflect/reflectable.h"

namespace platform {

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object : public reflect::Reflectable, public std::enable_shared_from_this<Object> {
 public:
  Object();
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  // True once Destroy has taken effect (or DestroyImmediate ran).
  bool destroyed() const { return destroyed_; }

  // The engine's own Destroy: deferred to the end of the frame for scene objects;
  // assets and plain objects are marked at once. Defined with the scene objects.
  static void Destroy(Object* object);
  static void Destroy(const std::shared_ptr<Object>& object) { Destroy(object.get()); }
  static void DestroyImmediate(Object* object);

 protected:
  friend class ObjectLifetime;
  virtual void DestroyNow();       // runs the object's own tear-down, then marks it destroyed
  virtual void ScheduleDestroy();  // default: DestroyNow at once
  void MarkDestroyed() { destroyed_ = true; }

 private:
  std::string name_;
  int instanceId_;
  bool destroyed_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& object) : ptr_(object), raw_(object.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.raw()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::shared_ptr<U>& object) : ptr_(std::shared_ptr<T>(object)), raw_(object.get()) {}
  // From a live object reference (the object must be owned by a shared_ptr).
  static Ref FromThis(T* object) {
    if (!object) return Ref();
    return Ref(std::shared_ptr<T>(object->shared_from_this(), object));
  }

  bool alive() const {
    auto p = ptr_.lock();
    return p && !IsDestroyed(p.get());
  }
  explicit operator bool() const { return alive(); }

  // Throws MissingReferenceError when the object is gone.
  T* get() const {
    auto p = ptr_.lock();
    if (!p || IsDestroyed(p.get()))
      throw MissingReferenceError(raw_ ? "The object of type '" + TypeName() +
                                             "' has been destroyed but you are still trying to access it."
                                       : "The object of type '" + TypeName() + "' has not been assigned.");
    return p.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // Nullptr instead of an exception.
  T* TryGet() const {
    auto p = ptr_.lock();
    return p && !IsDestroyed(p.get()) ? p.get() : nullptr;
  }
  std::shared_ptr<T> lock() const {
    auto p = ptr_.lock();
    return p && !IsDestroyed(p.get()) ? p : nullptr;
  }

  const std::weak_ptr<T>& weak() const { return ptr_; }
  T* raw() const { return raw_; }  // identity only; never dereference
  bool assigned() const { return raw_ != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.raw_ == b.raw_ && a.alive() == b.alive(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

 private:
  static bool IsDestroyed(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<const Object*>(object)->destroyed();
    else
      return false;
  }
  static std::string TypeName();

  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;
};

template <class T>
std::string Ref<T>::TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace platform
