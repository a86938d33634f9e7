#pragma once
// Rows of the game's sound table: one entry (`SoundData`) or several to pick
// from at random (`VaryingSoundData`), each with the preset haptic that follows it.
#include <vector>

#include "platform/haptics/preset_type.h"
#include "platform/reflect/reflector.h"
#include "services/sound/audio.h"

namespace NorwickGames::Vantrels::Sounds {

struct SoundData : platform::reflect::Reflectable {
  Cadmora::Sound::Audio audio;
  platform::haptics::PresetType hapticType = platform::haptics::PresetType::None;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("audio", audio);
    r.Field("hapticType", hapticType);
  }
};

struct VaryingSoundData : platform::reflect::Reflectable {
  std::vector<Cadmora::Sound::Audio> audio;  // at least one entry
  platform::haptics::PresetType hapticType = platform::haptics::PresetType::None;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("audio", audio);
    r.Field("hapticType", hapticType);
  }
};

}  // namespace NorwickGames::Vantrels::Sounds
