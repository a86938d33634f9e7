#pragma once
// CacheSettings: the settings asset "Settings/CacheSettings". It only matters
// where two differently named configuration services exist: then it decides
// whether the cache is the primary source of applied values.
#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Configs {

class CacheSettings : public platform::Object {
 public:
  // Kept beside the other settings assets, where the verification message sends people.
  static constexpr const char* Path = "Settings/CacheSettings";

  bool IsCacheEnabled() const { return isCacheEnabled; }

  bool isCacheEnabled = false;

  void Reflect(platform::reflect::Reflector& r) override { r.Field("isCacheEnabled", isCacheEnabled); }
};

}  // namespace Cadmora::Configs
