#pragma once
// DefaultOnErrorConverter<T>: a JSON converter for values of T that never fails a
// read. Writing is the default converter's; reading is too, but when that throws
// the result is ErrorValue() instead, and the failure is logged as a warning. For
// a member whose bad value should not cost the rest of its document (a save
// record that would otherwise fail to read as a whole). Nothing uses it yet.
//
//   class LenientLevel : public NorwickGames::Utils::DefaultOnErrorConverter<int> {
//     const JsonConverter<int>& DefaultConverter() const override { return codec_; }
//     int ErrorValue() const override { return 1; }
//     NorwickGames::Utils::CodecConverter<int> codec_;
//   };
#include <exception>
#include <string>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/reflect/codec.h"

namespace NorwickGames::Utils {

using Json = nlohmann::ordered_json;

// The contract of a converter for values of T.
template <class T>
class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual Json Write(const T& value) const = 0;
  // Throws when the JSON is not a T.
  virtual T Read(const Json& json) const = 0;
  // Exactly T: not a type derived from it, not one it converts to.
  virtual bool CanConvert(std::type_index type) const { return type == std::type_index(typeid(T)); }
};

// The converter every serialized field uses: the reflection codec of T.
template <class T>
class CodecConverter : public JsonConverter<T> {
 public:
  Json Write(const T& value) const override { return platform::reflect::Codec<T>::ToJson(value); }
  T Read(const Json& json) const override {
    T value{};
    platform::reflect::Codec<T>::FromJson(json, value);
    return value;
  }
};

template <class T>
class DefaultOnErrorConverter : public JsonConverter<T> {
 public:
  virtual const JsonConverter<T>& DefaultConverter() const = 0;
  virtual T ErrorValue() const = 0;

  Json Write(const T& value) const override { return DefaultConverter().Write(value); }

  T Read(const Json& json) const override {
    std::string failure;
    try {
      return DefaultConverter().Read(json);
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown failure";
    }
    platform::Debug::LogWarning("Could not read a value of type " + platform::DemangledName(typeid(T)) + " (" +
                                failure + "); the error value is used instead");
    return ErrorValue();
  }
};

}  // namespace NorwickGames::Utils
