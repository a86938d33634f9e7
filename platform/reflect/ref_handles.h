/*
 * Lets a reflector clear, fill and list reference members without knowing their static type.
 * MakeRefHandle picks a single or list handle from the member's type, and the handle leaves what
 * differs between weak and owning slots to RefSlot. A handle holds a C++ reference to the member
 * itself, so it must not outlive it; Reflector::Ref keeps one on the stack for a single OnRef
 * call.
 */
#pragma once
// Reference handles for Reflector::Ref: Ref<T>, std::shared_ptr<T> (assets), and
// vectors of either. Referenced types derive from Object.
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace platform::reflect {

namespace detail {
// Left undefined on purpose of the two specializations below: a member of another slot type fails
// to compile.
template <class T>
struct RefSlot;
template <class T>
struct RefSlot<platform::Ref<T>> {
  using Target = T;
  static constexpr bool owning = false;
  static void Set(platform::Ref<T>& slot, const std::shared_ptr<T>& object) { slot = platform::Ref<T>(object); }
  static std::shared_ptr<Object> Get(const platform::Ref<T>& slot) {
    auto p = slot.lock();
    // The aliasing constructor shares ownership with p while pointing at its Object base. A Ref
    // that no longer locks comes back as null.
    return p ? std::shared_ptr<Object>(p, static_cast<Object*>(p.get())) : nullptr;
  }
};
template <class T>
struct RefSlot<std::shared_ptr<T>> {
  using Target = T;
  static constexpr bool owning = true;
  static void Set(std::shared_ptr<T>& slot, const std::shared_ptr<T>& object) { slot = object; }
  static std::shared_ptr<Object> Get(const std::shared_ptr<T>& slot) {
    return slot ? std::shared_ptr<Object>(slot, static_cast<Object*>(slot.get())) : nullptr;
  }
};
}  // namespace detail

template <class Slot>
class SingleRefHandle final : public RefHandle {
  using T = typename detail::RefSlot<Slot>::Target;

 public:
  explicit SingleRefHandle(Slot& slot) : slot_(slot) {}
  std::type_index type() const override { return typeid(T); }
  bool IsList() const override { return false; }
  bool Owning() const override { return detail::RefSlot<Slot>::owning; }
  void Clear() override { slot_ = Slot(); }
  bool Add(const std::shared_ptr<Object>& object) override {
    auto typed = std::dynamic_pointer_cast<T>(object);
    // The cast gives null both for a null object and for a wrong type. Only the second is refused,
    // with the slot untouched; a null object goes on and empties the slot.
    if (object && !typed) return false;
    detail::RefSlot<Slot>::Set(slot_, typed);
    return true;
  }
  std::vector<std::shared_ptr<Object>> Get() const override {
    auto p = detail::RefSlot<Slot>::Get(slot_);
    if (!p) return {};
    return {p};
  }

 private:
  Slot& slot_;
};

template <class Slot>
class ListRefHandle final : public RefHandle {
  using T = typename detail::RefSlot<Slot>::Target;

 public:
  explicit ListRefHandle(std::vector<Slot>& list) : list_(list) {}
  // The type of one element's target, not of the vector, so callers check items the same way for
  // lists and single members.
  std::type_index type() const override { return typeid(T); }
  bool IsList() const override { return true; }
  bool Owning() const override { return detail::RefSlot<Slot>::owning; }
  void Clear() override { list_.clear(); }
  bool Add(const std::shared_ptr<Object>& object) override {
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (object && !typed) return false;
    Slot slot;
    detail::RefSlot<Slot>::Set(slot, typed);
    list_.push_back(slot);
    return true;
  }
  std::vector<std::shared_ptr<Object>> Get() const override {
    std::vector<std::shared_ptr<Object>> out;
    // Empty slots come back as null entries, so indexes match the member's own; the single handle
    // returns an empty vector instead.
    for (auto& slot : list_) out.push_back(detail::RefSlot<Slot>::Get(slot));
    return out;
  }

 private:
  std::vector<Slot>& list_;
};

template <class T>
SingleRefHandle<platform::Ref<T>> MakeRefHandle(platform::Ref<T>& slot) {
  return SingleRefHandle<platform::Ref<T>>(slot);
}
template <class T>
SingleRefHandle<std::shared_ptr<T>> MakeRefHandle(std::shared_ptr<T>& slot) {
  return SingleRefHandle<std::shared_ptr<T>>(slot);
}
template <class Slot>
ListRefHandle<Slot> MakeRefHandle(std::vector<Slot>& list) {
  return ListRefHandle<Slot>(list);
}

}  // namespace platform::reflect
