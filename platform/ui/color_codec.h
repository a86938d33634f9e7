#pragma once
// The field codec of Color: the same JSON forms as a 4-vector ({"r","g","b","a"},
// [r, g, b, a] or "#RRGGBB[AA]"), so templates author UI colours as colours.
#include "platform/core/math.h"
#include "platform/reflect/codec_math.h"

namespace platform::reflect {

template <>
struct Codec<platform::Color> {
  static Json ToJson(const platform::Color& c) {
    Json out = Json::object();
    out["r"] = c.r;
    out["g"] = c.g;
    out["b"] = c.b;
    out["a"] = c.a;
    return out;
  }
  static void FromJson(const Json& j, platform::Color& c) {
    glm::vec4 v = c.ToVec4();
    Codec<glm::vec4>::FromJson(j, v);
    c = platform::Color(v.r, v.g, v.b, v.a);
  }
};

}  // namespace platform::reflect
