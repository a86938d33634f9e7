#pragma once
// The sound module installed into a container of its own, as at start-up, under
// a resources folder of the test's making: the shipped "Sounds" template, its
// mixer and sound-object template, a settings asset with the defaults a test
// picks, and clips at 6000 Hz (one frame of 1/60 s is 100 sample frames).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/paths.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/haptics/haptics.h"
#include "platform/testing/engine_harness.h"
#include "services/sound/game_sounds.h"
#include "services/sound/sound_module.h"
#include "services/sound/sounds.h"
#include "services/sound/sounds_view.h"
#include "services/sound/vibrations.h"

namespace Cadmora::Sound::Testing {

inline constexpr int kRate = 6000;

inline std::shared_ptr<platform::audio::AudioClip> Clip(double seconds) {
  return platform::audio::AudioClip::Create("clip", 1, kRate,
                                            std::vector<float>(static_cast<size_t>(seconds * kRate), 0.5f));
}

// The smallest sound table: the base's behaviour and nothing else.
class PlainGameSounds : public GameSounds {};

struct Defaults {
  bool music = true;
  bool sound = false;
  bool vibration = true;
};

// One run of the module: a container, installed, its roots made and initialised.
struct SoundRun {
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  SoundModule module;

  SoundRun() {
    platform::di::SignalBus::Install(*container);
    module.SetContainer(container);
    module.InstallBindings();
    container->Bind<GameSounds, platform::di::IInitializable>().To<PlainGameSounds>().AsSingle();
    container->ResolveRoots();
    container->Initialize();
  }
  ~SoundRun() { container->Dispose(); }

  std::shared_ptr<Sounds> sounds() { return std::dynamic_pointer_cast<Sounds>(container->Resolve<ISounds>()); }
  std::shared_ptr<IVibrations> vibrations() { return container->Resolve<IVibrations>(); }
  std::shared_ptr<GameSounds> game() { return container->Resolve<GameSounds>(); }
  std::shared_ptr<SoundsView> view() { return container->Resolve<SoundsView>(); }
  float Volume(const std::string& parameter) {
    float value = 1234.0f;
    EXPECT_TRUE(view()->Mixer()->GetFloat(parameter, value)) << parameter;
    return value;
  }
};

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    namespace fs = std::filesystem;
    const fs::path shipped = platform::ResourcesPath();
    fs::create_directories(root / "Sounds");
    fs::create_directories(root / "Settings");
    fs::copy_file(shipped / "Sounds.json", root / "Sounds.json");
    fs::copy_file(shipped / "Sounds/SoundsMixer.json", root / "Sounds/SoundsMixer.json");
    fs::copy_file(shipped / "Sounds/SoundObject.json", root / "Sounds/SoundObject.json");
    platform::audio::WriteWavFile(root / "Sounds/Tap.wav", platform::audio::SineTone(0.5, 440.0, 0.5, 1, kRate));
    WriteSettings({});
    platform::Resources::SetRoot(root);
    platform::haptics::Haptics::ClearRecorded();
  }
  ~SoundFixture() override { platform::Resources::SetRoot({}); }

  void WriteSettings(const Defaults& d, const std::string& extra = "") {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    std::ofstream(root / "Settings/SoundSettings.json")
        << R"({"androidDefaultSettings": {"musicEnabled": )" << flag(d.music) << R"(, "soundEnabled": )"
        << flag(d.sound) << R"(, "vibrationEnabled": )" << flag(d.vibration) << "}" << extra << "}";
    platform::Resources::ClearCache();
  }

  // The one-shot sound objects alive under the view.
  size_t SoundObjects(SoundRun& run) { return run.view()->GetComponentsInChildren<SoundObject>().size(); }

  platform::testing::EngineHarness harness;
  std::filesystem::path root = harness.dataPath() / "resources";
};

}  // namespace Cadmora::Sound::Testing
