#pragma once
// SerializationVersion: the settings asset "Settings/SerializationVersion" with the
// version a save is written at and the lowest version still read.
#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Saves::Data {

struct SerializationVersion : platform::Object {
  int currentVersion = 8;
  int minimumVersion = 8;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("currentVersion", currentVersion);
    r.Field("minimumVersion", minimumVersion);
  }
};

inline constexpr const char* kSerializationVersionPath = "Settings/SerializationVersion";

}  // namespace Cadmora::Saves::Data
