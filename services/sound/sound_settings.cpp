/*
 * Registers SoundSettings with platform::Object as its base type.
 */
#include "services/sound/sound_settings.h"

#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(SoundSettings, platform::Object).Library("Cadmora.Sound");

}  // namespace Cadmora::Sound
