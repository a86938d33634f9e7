/*
 * Registers FxMarker with the reflection registry as a platform::Component.
 */
#include "weapons_scene.h"

#include "platform/reflect/type_registry.h"

namespace weapons_test {
VANTRELS_REGISTER(FxMarker, platform::Component);
}
