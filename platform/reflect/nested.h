#pragma once
// Nested<T>: the reflected values held inside a field's value (a struct held by
// value, the items of a vector, array or map of them, an optional one, the target
// of a polymorphic pointer), each paired with its part of the field's JSON form.
// Fields are read and written by codecs, which know nothing of references; a
// template or settings reader walks these to resolve the references inside them
// (an Audio block holding a sound asset, a list of spawn entries holding templates).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/reflect/codec.h"

namespace platform::reflect {

template <class T, class = void>
struct Nested {
  static constexpr bool value = false;
  template <class F>
  static void Walk(T&, Json&, F&) {}
};

template <class T>
struct Nested<T, std::enable_if_t<std::is_base_of_v<Reflectable, T>>> {
  static constexpr bool value = true;
  template <class F>
  static void Walk(T& v, Json& j, F& visit) {
    if (j.is_object()) visit(static_cast<Reflectable&>(v), j);
  }
};

template <class T>
struct Nested<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Reflectable, T>>> {
  static constexpr bool value = true;
  template <class F>
  static void Walk(std::shared_ptr<T>& v, Json& j, F& visit) {
    if (v && j.is_object()) visit(static_cast<Reflectable&>(*v), j);
  }
};

template <class T>
struct Nested<std::optional<T>> {
  static constexpr bool value = Nested<T>::value;
  template <class F>
  static void Walk(std::optional<T>& v, Json& j, F& visit) {
    if constexpr (value)
      if (v && !j.is_null()) Nested<T>::Walk(*v, j, visit);
  }
};

namespace detail {
template <class Sequence, class T, class F>
void WalkSequence(Sequence& items, Json& j, F& visit) {
  if constexpr (Nested<T>::value) {
    if (!j.is_array() || j.size() != items.size()) return;
    size_t i = 0;
    for (auto& item : items) Nested<T>::Walk(item, j[i++], visit);
  }
}

template <class Map, class F>
void WalkMap(Map& map, Json& j, F& visit) {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;
  if constexpr (Nested<V>::value) {
    if (!j.is_object()) return;
    for (auto& [key, item] : map)
      if (auto it = j.find(MapKey<K>::ToText(key)); it != j.end()) Nested<V>::Walk(item, *it, visit);
  }
}
}  // namespace detail

template <class T, class A>
struct Nested<std::vector<T, A>> {
  static constexpr bool value = Nested<T>::value;
  template <class F>
  static void Walk(std::vector<T, A>& v, Json& j, F& visit) {
    detail::WalkSequence<std::vector<T, A>, T>(v, j, visit);
  }
};

template <class T, size_t N>
struct Nested<std::array<T, N>> {
  static constexpr bool value = Nested<T>::value;
  template <class F>
  static void Walk(std::array<T, N>& v, Json& j, F& visit) {
    detail::WalkSequence<std::array<T, N>, T>(v, j, visit);
  }
};

template <class K, class V, class C, class A>
struct Nested<std::map<K, V, C, A>> {
  static constexpr bool value = Nested<V>::value;
  template <class F>
  static void Walk(std::map<K, V, C, A>& m, Json& j, F& visit) {
    detail::WalkMap(m, j, visit);
  }
};

template <class K, class V>
struct Nested<platform::OrderedMap<K, V>> {
  static constexpr bool value = Nested<V>::value;
  template <class F>
  static void Walk(platform::OrderedMap<K, V>& m, Json& j, F& visit) {
    detail::WalkMap(m, j, visit);
  }
};

template <class K, class V, class H, class E, class A>
struct Nested<std::unordered_map<K, V, H, E, A>> {
  static constexpr bool value = Nested<V>::value;
  template <class F>
  static void Walk(std::unordered_map<K, V, H, E, A>& m, Json& j, F& visit) {
    detail::WalkMap(m, j, visit);
  }
};

}  // namespace platform::reflect
