#pragma once
// Codec<T>: how a serialized field's value is written to and read from JSON.
// Absent members are never passed here (they keep their defaults); a value of the
// wrong shape throws, and the field handle adds the field's name.
//
// Codec<T> is the extension point: a type of another folder specialises it next
// to its own declaration (see platform/json/date_time.h). Containers, maps and
// polymorphic pointers are in codec_containers.h and codec_pointer.h, included
// at the end so that every specialisation is seen wherever a codec is used.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflectable.h"

namespace platform::reflect {

using Json = nlohmann::ordered_json;

// Writes every serialized field of a reflected object, in Reflect order; a field
// whose value writes as null is left out.
Json WriteReflected(Reflectable& object);
// Reads the members of `json` into the fields of the same names. Absent members
// keep their values, null members are ignored, unknown members are ignored; a
// value of the wrong type throws FieldError naming the field.
void ReadReflected(const Json& json, Reflectable& object);

// "expected an integer, got string": the common shape of a codec's complaint.
inline std::runtime_error CodecMismatch(const char* expected, const Json& got) {
  return std::runtime_error(std::string("expected ") + expected + ", got " + got.type_name());
}

template <class T, class = void>
struct Codec;

// Raw JSON: a field whose shape is decided by its owner.
template <>
struct Codec<Json> {
  static Json ToJson(const Json& v) { return v; }
  static void FromJson(const Json& j, Json& v) { v = j; }
};

template <>
struct Codec<bool> {
  static Json ToJson(bool v) { return v; }
  static void FromJson(const Json& j, bool& v) {
    if (!j.is_boolean()) throw CodecMismatch("a boolean", j);
    v = j.get<bool>();
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Json ToJson(T v) { return v; }
  static void FromJson(const Json& j, T& v) {
    // A whole float (1.0, as some writers give) is accepted; a value outside T is
    // refused rather than wrapped, so a bad file cannot become a surprising number.
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw OutOfRange(j);
      v = static_cast<T>(u);
    } else if (j.is_number_integer()) {
      auto i = j.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
          throw OutOfRange(j);
      } else {
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
          throw OutOfRange(j);
      }
      v = static_cast<T>(i);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      double d = j.get<double>();
      if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d > static_cast<double>(std::numeric_limits<T>::max()))
        throw OutOfRange(j);
      v = static_cast<T>(d);
    } else {
      throw CodecMismatch("an integer", j);
    }
  }

 private:
  static std::runtime_error OutOfRange(const Json& j) {
    return std::runtime_error("integer " + j.dump() + " is out of range");
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Json ToJson(T v) { return static_cast<double>(v); }
  static void FromJson(const Json& j, T& v) {
    if (!j.is_number()) throw CodecMismatch("a number", j);
    v = static_cast<T>(j.get<double>());
  }
};

template <>
struct Codec<std::string> {
  static Json ToJson(const std::string& v) { return v; }
  static void FromJson(const Json& j, std::string& v) {
    if (!j.is_string()) throw CodecMismatch("a string", j);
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
      throw CodecMismatch("an enum name", j);
    }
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

// A plain reflected struct held by value (a record row, a nested settings block).
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<Reflectable, T> && std::is_default_constructible_v<T>>> {
  static Json ToJson(const T& v) { return WriteReflected(const_cast<T&>(v)); }
  static void FromJson(const Json& j, T& v) {
    if (!j.is_object()) throw CodecMismatch("an object", j);
    ReadReflected(j, v);
  }
};

}  // namespace platform::reflect

#include "platform/reflect/codec_color.h"
#include "platform/reflect/codec_containers.h"
#include "platform/reflect/codec_math.h"
#include "platform/reflect/codec_pointer.h"
