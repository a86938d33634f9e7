#pragma once
// Codecs of containers: vectors, fixed arrays and sets (JSON arrays) and maps
// (JSON objects). A set is written in its own order, an unordered set sorted by
// the written values, so that output never depends on hashing. Map keys
// are strings, enums (written as their names) or integers (as decimal text).
// Maps whose order is part of a format (platform::OrderedMap, nlohmann::ordered_map)
// keep their insertion order; std::map writes in key order; std::unordered_map, whose own
// order is arbitrary, is written sorted by key text so output never depends on hashing.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ordered_map.h"
#include "platform/reflect/codec.h"

namespace platform::reflect {

// "item 3: <what>": where inside a container a value failed.
inline std::runtime_error CodecAt(const std::string& where, const std::exception& inner) {
  return std::runtime_error(where + ": " + inner.what());
}

template <class T>
struct Codec<std::vector<T>> {
  static Json ToJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (auto& item : v) out.push_back(Codec<T>::ToJson(item));
    return out;
  }
  static void FromJson(const Json& j, std::vector<T>& v) {
    if (!j.is_array()) throw CodecMismatch("an array", j);
    std::vector<T> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T value{};
      try {
        Codec<T>::FromJson(j[i], value);
      } catch (const std::exception& e) {
        throw CodecAt("item " + std::to_string(i), e);
      }
      out.push_back(std::move(value));
    }
    v = std::move(out);
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static Json ToJson(const std::array<T, N>& v) {
    Json out = Json::array();
    for (auto& item : v) out.push_back(Codec<T>::ToJson(item));
    return out;
  }
  static void FromJson(const Json& j, std::array<T, N>& v) {
    if (!j.is_array()) throw CodecMismatch("an array", j);
    if (j.size() != N)
      throw std::runtime_error("expected " + std::to_string(N) + " items, got " + std::to_string(j.size()));
    std::array<T, N> out = v;
    for (size_t i = 0; i < N; ++i) {
      try {
        Codec<T>::FromJson(j[i], out[i]);
      } catch (const std::exception& e) {
        throw CodecAt("item " + std::to_string(i), e);
      }
    }
    v = std::move(out);
  }
};

namespace detail {
template <class Set>
void SetFromJson(const Json& j, Set& set) {
  using T = typename Set::value_type;
  std::vector<T> items;
  Codec<std::vector<T>>::FromJson(j, items);
  Set out;
  for (auto& item : items) out.insert(std::move(item));  // a repeated item is kept once
  set = std::move(out);
}
}  // namespace detail

template <class T, class C, class A>
struct Codec<std::set<T, C, A>> {
  static Json ToJson(const std::set<T, C, A>& v) {
    Json out = Json::array();
    for (auto& item : v) out.push_back(Codec<T>::ToJson(item));
    return out;
  }
  static void FromJson(const Json& j, std::set<T, C, A>& v) { detail::SetFromJson(j, v); }
};

template <class T, class H, class E, class A>
struct Codec<std::unordered_set<T, H, E, A>> {
  static Json ToJson(const std::unordered_set<T, H, E, A>& v) {
    std::vector<Json> items;
    for (auto& item : v) items.push_back(Codec<T>::ToJson(item));
    std::sort(items.begin(), items.end());  // JSON order: numbers by value, texts by bytes
    Json out = Json::array();
    for (auto& item : items) out.push_back(std::move(item));
    return out;
  }
  static void FromJson(const Json& j, std::unordered_set<T, H, E, A>& v) { detail::SetFromJson(j, v); }
};

template <class K, class = void>
struct MapKey;

template <>
struct MapKey<std::string> {
  static std::string ToText(const std::string& k) { return k; }
  static std::string FromText(const std::string& text) { return text; }
};

template <class E>
struct MapKey<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string ToText(E k) { return EnumToString(k); }
  static E FromText(const std::string& text) {
    if (auto parsed = EnumNames<E>::Parse(text)) return *parsed;
    throw std::runtime_error("unknown enum name '" + text + "'");
  }
};

template <class I>
struct MapKey<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static std::string ToText(I k) { return std::to_string(k); }
  static I FromText(const std::string& text) {
    I value{};
    // The integer codec does the range checks; the text must be a whole JSON integer.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !(parsed.is_number_integer() || parsed.is_number_unsigned()))
      throw std::runtime_error("map key '" + text + "' is not an integer");
    Codec<I>::FromJson(parsed, value);
    return value;
  }
};

namespace detail {

template <class Map>
struct MapCodec {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;

  static Json ToJson(const Map& map) {
    Json out = Json::object();
    for (auto& [k, v] : map) out[MapKey<K>::ToText(k)] = Codec<V>::ToJson(v);
    return out;
  }
  static void FromJson(const Json& j, Map& map) {
    if (!j.is_object()) throw CodecMismatch("an object", j);
    Map out;
    for (auto& [text, item] : j.items()) {
      V value{};
      try {
        K key = MapKey<K>::FromText(text);
        Codec<V>::FromJson(item, value);
        out.insert_or_assign(std::move(key), std::move(value));
      } catch (const std::exception& e) {
        throw CodecAt("key '" + text + "'", e);
      }
    }
    map = std::move(out);
  }
};

}  // namespace detail

template <class K, class V, class C, class A>
struct Codec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {};

template <class K, class V, class C, class A>
struct Codec<nlohmann::ordered_map<K, V, C, A>> {
  using Map = nlohmann::ordered_map<K, V, C, A>;
  static Json ToJson(const Map& map) { return detail::MapCodec<Map>::ToJson(map); }
  static void FromJson(const Json& j, Map& map) {
    // ordered_map has no insert_or_assign; a repeated key keeps its first place.
    if (!j.is_object()) throw CodecMismatch("an object", j);
    Map out;
    for (auto& [text, item] : j.items()) {
      V value{};
      try {
        K key = MapKey<K>::FromText(text);
        Codec<V>::FromJson(item, value);
        out[std::move(key)] = std::move(value);
      } catch (const std::exception& e) {
        throw CodecAt("key '" + text + "'", e);
      }
    }
    map = std::move(out);
  }
};

template <class K, class V>
struct Codec<platform::OrderedMap<K, V>> : detail::MapCodec<platform::OrderedMap<K, V>> {};

template <class K, class V, class H, class E, class A>
struct Codec<std::unordered_map<K, V, H, E, A>> {
  using Map = std::unordered_map<K, V, H, E, A>;
  static Json ToJson(const Map& map) {
    std::vector<std::pair<std::string, const V*>> rows;
    rows.reserve(map.size());
    for (auto& [k, v] : map) rows.emplace_back(MapKey<K>::ToText(k), &v);
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    Json out = Json::object();
    for (auto& [text, v] : rows) out[text] = Codec<V>::ToJson(*v);
    return out;
  }
  static void FromJson(const Json& j, Map& map) { detail::MapCodec<Map>::FromJson(j, map); }
};

}  // namespace platform::reflect
