#pragma once
#include "platform/reflect/reflectable.h"

namespace Cadmora::Core {

// Fired once by AppRoot; its command sequence starts the application.
struct StartApp : platform::reflect::Reflectable {};

}  // namespace Cadmora::Core
