/*
 * Writes a colour by channel name and reads one through the glm::vec4 codec.
 */
#include "platform/reflect/codec_color.h"

#include "platform/reflect/codec_math.h"

namespace platform::reflect {

Json Codec<platform::Color>::ToJson(const platform::Color& c) {
  Json out = Json::object();
  out["r"] = c.r;
  out["g"] = c.g;
  out["b"] = c.b;
  out["a"] = c.a;
  return out;
}

void Codec<platform::Color>::FromJson(const Json& j, platform::Color& c) {
  // Starts from the current colour, so {"a": 0.5} keeps r, g and b.
  glm::vec4 v = c.ToVec4();
  Codec<glm::vec4>::FromJson(j, v);
  c = platform::Color(v.r, v.g, v.b, v.a);
}

}  // namespace platform::reflect
