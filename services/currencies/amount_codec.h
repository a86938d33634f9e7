#pragma once
// Amount as a serialized field: a JSON number, the double itself.
#include "platform/reflect/codec.h"
#include "services/currencies/amount.h"

template <>
struct platform::reflect::Codec<Cadmora::Currencies::Amount> {
  static Json ToJson(const Cadmora::Currencies::Amount& v) { return v.value(); }
  static void FromJson(const Json& j, Cadmora::Currencies::Amount& v) {
    if (!j.is_number()) throw CodecMismatch("a number", j);
    v = Cadmora::Currencies::Amount(j.get<double>());
  }
};
