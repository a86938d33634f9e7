#pragma once
// Codec<T>: how a serialized field's value is written to and read from JSON.
// Absent members are never passed here (they keep their defaults); a value of the
// wrong shape throws, and the field handle adds the field's name.
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflectable.h"

namespace platform::reflect {

using Json = nlohmann::ordered_json;

// Writes and reads every serialized field of a reflected object (defined in json_io.cpp).
Json WriteReflected(Reflectable& object);
void ReadReflected(const Json& json, Reflectable& object);

template <class T, class = void>
struct Codec;

template <>
struct Codec<bool> {
  static Json ToJson(bool v) { return v; }
  static void FromJson(const Json& j, bool& v) {
    if (!j.is_boolean()) throw std::runtime_error("expected a boolean, got " + std::string(j.type_name()));
    v = j.get<bool>();
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Json ToJson(T v) { return v; }
  static void FromJson(const Json& j, T& v) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
      v = j.get<T>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      v = static_cast<T>(j.get<double>());
    } else {
      throw std::runtime_error("expected an integer, got " + std::string(j.type_name()));
    }
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Json ToJson(T v) { return static_cast<double>(v); }
  static void FromJson(const Json& j, T& v) {
    if (!j.is_number()) throw std::runtime_error("expected a number, got " + std::string(j.type_name()));
    v = static_cast<T>(j.get<double>());
  }
};

template <>
struct Codec<std::string> {
  static Json ToJson(const std::string& v) { return v; }
  static void FromJson(const Json& j, std::string& v) {
    if (!j.is_string()) throw std::runtime_error("expected a string, got " + std::string(j.type_name()));
    v = j.get<std::string>();
  }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Json ToJson(E v) {
    if (auto name = EnumNames<E>::NameOf(v)) return *name;
    return static_cast<long long>(v);
  }
  static void FromJson(const Json& j, E& v) {
    if (j.is_string()) {
      auto parsed = EnumNames<E>::Parse(j.get<std::string>());
      if (!parsed) throw std::runtime_error("unknown enum name '" + j.get<std::string>() + "'");
      v = *parsed;
    } else if (j.is_number_integer()) {
      v = static_cast<E>(j.get<long long>());
    } else {
      throw std::runtime_error("expected an enum name, got " + std::string(j.type_name()));
    }
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static Json ToJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (auto& item : v) out.push_back(Codec<T>::ToJson(item));
    return out;
  }
  static void FromJson(const Json& j, std::vector<T>& v) {
    if (!j.is_array()) throw std::runtime_error("expected an array, got " + std::string(j.type_name()));
    std::vector<T> out;
    out.reserve(j.size());
    for (auto& item : j) {
      T value{};
      Codec<T>::FromJson(item, value);
      out.push_back(std::move(value));
    }
    v = std::move(out);
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static Json ToJson(const std::optional<T>& v) { return v ? Codec<T>::ToJson(*v) : Json(nullptr); }
  static void FromJson(const Json& j, std::optional<T>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    T value{};
    Codec<T>::FromJson(j, value);
    v = std::move(value);
  }
};

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static constexpr const char* kNames[] = {"x", "y", "z", "w"};
  static Json ToJson(const V& v) {
    Json out = Json::object();
    for (glm::length_t i = 0; i < N; ++i) out[kNames[i]] = v[i];
    return out;
  }
  static void FromJson(const Json& j, V& v) {
    if (j.is_array() && j.size() == static_cast<size_t>(N)) {
      for (glm::length_t i = 0; i < N; ++i) v[i] = j[i].template get<float>();
    } else if (j.is_object()) {
      for (glm::length_t i = 0; i < N; ++i)
        if (j.contains(kNames[i])) v[i] = j[kNames[i]].template get<float>();
    } else {
      throw std::runtime_error("expected a vector");
    }
  }
};

template <>
struct Codec<glm::quat> {
  static Json ToJson(const glm::quat& q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
  static void FromJson(const Json& j, glm::quat& q) {
    if (j.is_array() && j.size() == 4) {
      q = glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    } else if (j.is_object()) {
      q = glm::quat(j.value("w", 1.0f), j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f));
    } else {
      throw std::runtime_error("expected a quaternion");
    }
  }
};

// A plain reflected struct held by value (a record row, a nested settings block).
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<Reflectable, T> && std::is_default_constructible_v<T>>> {
  static Json ToJson(const T& v) { return WriteReflected(const_cast<T&>(v)); }
  static void FromJson(const Json& j, T& v) {
    if (!j.is_object()) throw std::runtime_error("expected an object, got " + std::string(j.type_name()));
    ReadReflected(j, v);
  }
};

}  // namespace platform::reflect
