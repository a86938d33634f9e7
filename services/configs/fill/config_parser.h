#pragma once
// Turns configuration texts into typed values through the reflection codecs:
// members absent from the text keep the defaults of a fresh value, null members
// are ignored, enumerations are read by name.
#include <string>

#include "platform/reflect/codec.h"

namespace Cadmora::Configs {

class IConfigParser {
 public:
  virtual ~IConfigParser() = default;
  // The JSON document of a text, ready for a codec. Throws on malformed text.
  virtual platform::reflect::Json ParseDocument(const std::string& text) const = 0;

  template <class T>
  T ParseJson(const std::string& text) const {
    T value{};
    platform::reflect::Codec<T>::FromJson(ParseDocument(text), value);
    return value;
  }
};

class Parser : public IConfigParser {
 public:
  platform::reflect::Json ParseDocument(const std::string& text) const override;
};

}  // namespace Cadmora::Configs
