/*
 * Turns a settings row into a sound followed by a haptic, and ties the theme to the loading of the
 * game scene. Initialize has to run before any event operation, because those read their rows
 * through the data pointer it sets.
 */
#include "gameplay/toolkit/sounds/vantrels_sounds.h"

#include <stdexcept>

#include "framework/flow/game_scene_loaded.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Sounds {

VANTRELS_REGISTER(VantrelsSounds, Cadmora::Sound::GameSounds)
    .Interfaces<Cadmora::Sound::GameSounds, platform::di::IInitializable, platform::di::IDisposable>();

void VantrelsSounds::Reflect(platform::reflect::Reflector& r) {
  GameSounds::Reflect(r);
  r.Inject(signalBus);
}

void VantrelsSounds::Initialize() {
  GameSounds::Initialize();
  data = std::dynamic_pointer_cast<VantrelsSoundSettingsData>(SoundSettings);
  // Thrown before the subscription is made, so the handler below can rely on data being set.
  if (!data)
    throw std::runtime_error("Specified cast is not valid: the bound SoundSettings is not a VantrelsSoundSettingsData");
  // The handler captures this, so Dispose has to run before the object goes away.
  subscription = signalBus->Subscribe<Game::Flow::GameSceneLoaded>([this] { Play(data->music); });
  subscribed = true;
}

void VantrelsSounds::Dispose() {
  // The flag makes a Dispose without a completed Initialize, or a second Dispose, leave the bus
  // alone.
  if (subscribed) signalBus->TryUnsubscribe(subscription);
  subscribed = false;
}

void VantrelsSounds::PlayAndHaptic(const SoundData& row) { PlayAndHaptic(row.audio, row.hapticType); }

void VantrelsSounds::PlayAndHaptic(const Cadmora::Sound::Audio& audio, platform::haptics::PresetType hapticType) {
  Play(audio);
  Haptic(hapticType);
}

void VantrelsSounds::PlayAndHaptic(const VaryingSoundData& row) {
  if (row.audio.empty()) {
    // Authoring requires an entry; without one there is nothing to draw from.
    platform::Debug::LogError("A varying sound row has no entries; only its haptic plays");
  } else {
    // The index is used unchecked, relying on Range leaving out its upper bound: three entries
    // give 0, 1 or 2.
    const int index = platform::Random::Range(0, static_cast<int>(row.audio.size()));
    Play(row.audio[static_cast<size_t>(index)]);
  }
  Haptic(row.hapticType);
}

}  // namespace NorwickGames::Vantrels::Sounds
