/*
 * Registers both wave form assets in the type registry under platform::Object.
 */
#include "platform/haptics/wave_forms.h"

#include "platform/reflect/type_registry.h"

namespace platform::haptics {

VANTRELS_REGISTER(WaveFormAsset, platform::Object);
VANTRELS_REGISTER(RumbleWaveFormAsset, platform::Object);

}  // namespace platform::haptics
