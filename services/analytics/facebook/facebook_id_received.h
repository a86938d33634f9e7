#pragma once
// Fired when the social client knows the signed-in user; declared by the module
// "Cadmora.Analytics.Facebook".
#include <string>

#include "platform/reflect/reflector.h"

namespace Cadmora::Analytics {

struct FacebookIdReceived {
  std::string userId;

  void Reflect(platform::reflect::Reflector& r) { r.Field("userId", userId); }
};

}  // namespace Cadmora::Analytics
