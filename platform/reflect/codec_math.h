#pragma once
// Codecs of GLM values. Vectors are written as {"x":..,"y":..} objects and read
// from that form, from an array of N numbers, from {"r","g","b","a"} (colours
// authored as colours) or, for 3 and 4 float components, from a "#RRGGBB" or
// "#RRGGBBAA" colour text. Members missing from an object keep their values, so
// {"y": 2} changes only y. Quaternions are {"x","y","z","w"} or [x, y, z, w].
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/reflect/codec.h"

namespace platform::reflect {

namespace detail {
// Components of a "#RRGGBB[AA]" text in 0..1; false when the text is not one.
bool ParseHexColor(const std::string& text, float (&rgba)[4]);
}  // namespace detail

template <glm::length_t N, class T, glm::qualifier Q>
struct Codec<glm::vec<N, T, Q>> {
  using V = glm::vec<N, T, Q>;
  static constexpr const char* kNames[] = {"x", "y", "z", "w"};
  static constexpr const char* kColorNames[] = {"r", "g", "b", "a"};

  static Json ToJson(const V& v) {
    Json out = Json::object();
    for (glm::length_t i = 0; i < N; ++i) out[kNames[i]] = Codec<T>::ToJson(v[i]);
    return out;
  }
  static void FromJson(const Json& j, V& v) {
    V out = v;
    if (j.is_array()) {
      if (j.size() != static_cast<size_t>(N))
        throw std::runtime_error("expected " + std::to_string(N) + " numbers, got " + std::to_string(j.size()));
      for (glm::length_t i = 0; i < N; ++i) Component(j[static_cast<size_t>(i)], kNames[i], out[i]);
    } else if (j.is_object()) {
      bool color = j.contains("r") || j.contains("g") || j.contains("b") || j.contains("a");
      const auto& names = color ? kColorNames : kNames;
      for (glm::length_t i = 0; i < N; ++i)
        if (auto it = j.find(names[i]); it != j.end()) Component(*it, names[i], out[i]);
    } else if (j.is_string() && std::is_floating_point_v<T> && (N == 3 || N == 4)) {
      float rgba[4];
      if (!detail::ParseHexColor(j.get<std::string>(), rgba))
        throw std::runtime_error("'" + j.get<std::string>() + "' is not a #RRGGBB or #RRGGBBAA colour");
      for (glm::length_t i = 0; i < N; ++i) out[i] = static_cast<T>(rgba[i]);
    } else {
      throw CodecMismatch("a vector", j);
    }
    v = out;
  }

 private:
  static void Component(const Json& j, const char* name, T& value) {
    try {
      Codec<T>::FromJson(j, value);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(name) + ": " + e.what());
    }
  }
};

template <class T, glm::qualifier Q>
struct Codec<glm::qua<T, Q>> {
  using Q4 = glm::qua<T, Q>;
  static Json ToJson(const Q4& q) {
    Json out = Json::object();
    out["x"] = Codec<T>::ToJson(q.x);
    out["y"] = Codec<T>::ToJson(q.y);
    out["z"] = Codec<T>::ToJson(q.z);
    out["w"] = Codec<T>::ToJson(q.w);
    return out;
  }
  static void FromJson(const Json& j, Q4& q) {
    glm::vec<4, T, Q> xyzw(q.x, q.y, q.z, q.w);
    if (j.is_array() || j.is_object()) {
      Codec<glm::vec<4, T, Q>>::FromJson(j, xyzw);
    } else {
      throw CodecMismatch("a quaternion", j);
    }
    q = Q4(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
  }
};

}  // namespace platform::reflect
