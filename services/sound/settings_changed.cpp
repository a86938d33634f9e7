/*
 * Gives each SettingsType value its text name; a value added to the enum needs an entry here.
 */
#include "services/sound/settings_changed.h"

namespace Cadmora::Sound {

VANTRELS_ENUM_NAMES(SettingsType, {{SettingsType::Sound, "Sound"},
                                   {SettingsType::Music, "Music"},
                                   {SettingsType::Vibration, "Vibration"}});

}  // namespace Cadmora::Sound
