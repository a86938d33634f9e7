/*
 * Draws a new pitch from the authored range on each call.
 */
#include "services/sound/audio.h"

#include "platform/core/random.h"

namespace Cadmora::Sound {

float Audio::Pitch() const { return platform::Random::Range(minPitch, maxPitch); }

}  // namespace Cadmora::Sound
