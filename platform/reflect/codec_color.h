#pragma once
// The field codec of platform::Color: the same JSON forms as a 4-vector
// ({"r","g","b","a"}, [r, g, b, a] or "#RRGGBB[AA]"), so templates author colours
// as colours. Defined out of line: this header is reached from codec.h before the
// vector codecs are complete.
#include "platform/core/math.h"
#include "platform/reflect/codec.h"

namespace platform::reflect {

template <>
struct Codec<platform::Color> {
  static Json ToJson(const platform::Color& c);
  static void FromJson(const Json& j, platform::Color& c);
};

}  // namespace platform::reflect
