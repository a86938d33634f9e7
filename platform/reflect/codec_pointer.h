#pragma once
// Polymorphic members: std::shared_ptr<Base> of a reflected Base, written with the
// registry name of the instance's own type,
//   {"$type": "FireModifier", "damage": 3}
// and read by creating that type through the registry (it must be Base or derive
// from it). Without "$type" the member is a Base itself, which then has to be
// concrete. null is an empty pointer, and a vector of these is a list of mixed types.
#include <memory>
#include <string>
#include <typeindex>

#include "platform/reflect/codec.h"
#include "platform/reflect/type_registry.h"

namespace platform::reflect {

inline constexpr const char* kTypeMember = "$type";

namespace detail {
// {"$type": <registered name of the dynamic type>, fields...}; throws when unregistered.
Json WritePolymorphic(Reflectable& value);
// Creates the instance a "$type" member names (checked against `base`), or
// `fallback()` when there is none; then reads its fields. Throws with the reason.
std::shared_ptr<Reflectable> ReadPolymorphic(const Json& j, std::type_index base,
                                             std::shared_ptr<Reflectable> (*fallback)());

template <class T>
std::shared_ptr<Reflectable> MakeDefault() {
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    return std::static_pointer_cast<Reflectable>(std::make_shared<T>());
  else
    return nullptr;
}
}  // namespace detail

template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Reflectable, T>>> {
  static Json ToJson(const std::shared_ptr<T>& v) {
    if (!v) return nullptr;
    return detail::WritePolymorphic(*v);
  }
  static void FromJson(const Json& j, std::shared_ptr<T>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    auto created = detail::ReadPolymorphic(j, typeid(T), &detail::MakeDefault<T>);
    auto typed = std::dynamic_pointer_cast<T>(created);
    // ReadPolymorphic has checked the registered bases; this guards a registration
    // that names a base the class does not really have.
    if (!typed) throw std::runtime_error("the created instance is not a " + TypeDisplayName(typeid(T)));
    v = std::move(typed);
  }
};

}  // namespace platform::reflect
