// The game's sound table: each operation plays its own row, then the row's haptic,
// under the sound and vibration switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "framework/flow/game_scene_loaded.h"
#include "gameplay/toolkit/sounds/vantrels_sounds.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/haptics/haptics.h"
#include "platform/testing/engine_harness.h"
#include "services/sound/sound_module.h"
#include "services/sound/sound_object.h"
#include "services/sound/sounds.h"
#include "services/sound/sounds_view.h"

namespace NorwickGames::Vantrels::Sounds {
namespace {

namespace fs = std::filesystem;
using Cadmora::Sound::SoundObject;
using Cadmora::Sound::SoundsView;
using platform::haptics::Haptics;
using platform::haptics::PresetType;

using Operation = void (VantrelsSounds::*)();
// Ties a JSON key to the method that should play it. SettingsJson writes a varying row's audio as
// an array and another row's as a single object, so the flag has to match the type the loader
// expects.
struct Row {
  const char* row;
  Operation operation;
  bool varying;
};

// Every operation and the row it must play; onCoinSpawnerHit has none.
const std::vector<Row> kRows = {
    {"onLevelCompleted", &VantrelsSounds::OnLevelCompleted, false},
    {"onLevelFailed", &VantrelsSounds::OnLevelFailed, false},
    {"onBossTimeStarted", &VantrelsSounds::OnBossTimeStarted, false},
    {"onFireAttackUsed", &VantrelsSounds::OnFireAttackUsed, false},
    {"onThunderAttackUsed", &VantrelsSounds::OnThunderAttackUsed, false},
    {"onIceAttackUsed", &VantrelsSounds::OnIceAttackUsed, false},
    {"onKatanaAttackUsed", &VantrelsSounds::OnKatanaAttackUsed, false},
    {"onFireballExplosion", &VantrelsSounds::OnFireballExplosion, true},
    {"onThunderExplosion", &VantrelsSounds::OnThunderExplosion, true},
    {"onEnemyFreezing", &VantrelsSounds::OnEnemyFreezing, true},
    {"onEnemySlicing", &VantrelsSounds::OnEnemySlicing, false},
    {"onPlayerBeingAttacked", &VantrelsSounds::OnPlayerBeingAttacked, true},
    {"onActionButtonPressed", &VantrelsSounds::OnActionButtonPressed, false},
    {"onMovingToPoint", &VantrelsSounds::OnMovingToPoint, true},
    {"onRewardHighlighted", &VantrelsSounds::OnRewardHighlighted, true},
    {"onRewardGiven", &VantrelsSounds::OnRewardGiven, true},
    {"onCoinSpawnerOpened", &VantrelsSounds::OnCoinSpawnerOpened, true},
    {"onCoinAdding", &VantrelsSounds::OnCoinAdding, true},
    {"onItemPicking", &VantrelsSounds::OnItemPicking, true},
    {"onHookedObstacleHit", &VantrelsSounds::OnHookedObstacleHit, true},
    {"onBarrelExplode", &VantrelsSounds::OnBarrelExplode, true},
    {"onCraftingItemSelected", &VantrelsSounds::OnCraftingItemSelected, false},
    {"onCraftingItemDeselected", &VantrelsSounds::OnCraftingItemDeselected, false},
    {"onCrystalsCombine", &VantrelsSounds::OnCrystalsCombine, false},
};

// Each row's entry has its own volume (the row's index / 100) and the row's
// haptic is chosen by index, so a test can tell which row played.
std::string SettingsJson(bool sound, bool vibration, const std::string& type = "VantrelsSoundSettingsData") {
  // The rows share one clip, so only volume and haptic can tell them apart. The two switches go
  // into the default settings.
  std::string json = R"({"$type": ")" + type +
                     R"(", "androidDefaultSettings": {"musicEnabled": true, "soundEnabled": )" +
                     (sound ? "true" : "false") + R"(, "vibrationEnabled": )" + (vibration ? "true" : "false") +
                     R"(}, "music": {"clip": {"$asset": "Sounds/Clip"}, "volume": 0.3})";
  if (type != "VantrelsSoundSettingsData") return json + "}";
  for (size_t i = 0; i < kRows.size(); ++i) {
    // Counting starts at one, so no row is silent: index 0 gives 0.01 and the last of the 24 rows,
    // index 23, gives 0.24. EachOperationPlaysItsOwnRowThenItsHaptic repeats this formula and the
    // odd/even choice of haptic, so change them together.
    const std::string entry =
        R"({"clip": {"$asset": "Sounds/Clip"}, "volume": )" + std::to_string((i + 1) / 100.0) + "}";
    const std::string haptic = i % 2 ? "\"HeavyImpact\"" : "\"LightImpact\"";
    json += std::string(", \"") + kRows[i].row + "\": {\"audio\": " + (kRows[i].varying ? "[" + entry + "]" : entry) +
            ", \"hapticType\": " + haptic + "}";
  }
  return json + R"(, "onCoinSpawnerHit": {"audio": [], "hapticType": "Failure"}})";
}

// Runs the sound module against a resource root made for one test. The constructor lays out the
// files that do not vary, Start writes the settings and builds the container, and StopAll clears
// what one operation left behind so that the next is counted from zero. The harness is declared
// before root because root is derived from its data path and members are initialised in
// declaration order.
class SoundTable : public ::testing::Test {
 protected:
  SoundTable() {
    const fs::path shipped = platform::ResourcesPath();
    fs::create_directories(root / "Sounds");
    fs::create_directories(root / "Settings");
    for (const char* file : {"Sounds.json", "Sounds/SoundsMixer.json", "Sounds/SoundObject.json"})
      fs::copy_file(shipped / file, root / file);
    platform::audio::WriteWavFile(root / "Sounds/Clip.wav", platform::audio::SineTone(1.0, 440.0, 0.5, 1, 6000));
    platform::Resources::SetRoot(root);
    Haptics::ClearRecorded();
  }
  ~SoundTable() override {
    container.reset();
    platform::Resources::SetRoot({});
  }

  // A test may call this more than once; each call builds a new container from newly written
  // settings. The file has to exist before the roots are resolved.
  void Start(bool sound, bool vibration, const std::string& type = "VantrelsSoundSettingsData") {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // anything loads it.
    std::ofstream(root / "Settings/SoundSettings.json") << SettingsJson(sound, vibration, type);
    // Without this a second Start could get the settings cached by the first.
    platform::Resources::ClearCache();
    container = platform::di::DiContainer::Create();
    platform::di::SignalBus::Install(*container);
    container->Resolve<platform::di::SignalBus>()->DeclareSignal<Game::Flow::GameSceneLoaded>();
    module.SetContainer(container);
    module.InstallBindings();
    container->BindInterfacesAndSelfTo<VantrelsSounds>().AsSingle();
    container->ResolveRoots();
    container->Initialize();
    table = container->Resolve<VantrelsSounds>();
  }
  std::vector<SoundObject*> Playing() {
    return container->Resolve<SoundsView>()->GetComponentsInChildren<SoundObject>();
  }
  // Destroys the sound objects, then steps a frame so that they are gone from the view before the
  // next count. Haptics are cleared too, so entry 0 of the next recording belongs to the next
  // operation.
  void StopAll() {
    for (auto* s : Playing()) platform::Object::Destroy(s->gameObject());
    harness.Step();
    Haptics::ClearRecorded();
  }

  platform::testing::EngineHarness harness;
  fs::path root = harness.dataPath() / "resources";
  Cadmora::Sound::SoundModule module;
  std::shared_ptr<platform::di::DiContainer> container;
  std::shared_ptr<VantrelsSounds> table;
};

// Exactly one sound and one haptic are required per operation, so playing a second row besides the
// right one fails too. For index 3, onFireAttackUsed must give volume 0.04 and HeavyImpact.
TEST_F(SoundTable, EachOperationPlaysItsOwnRowThenItsHaptic) {
  Start(true, true);
  for (size_t i = 0; i < kRows.size(); ++i) {
    (table.get()->*kRows[i].operation)();
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u) << kRows[i].row;
    EXPECT_FLOAT_EQ(playing[0]->Source()->volume(), static_cast<float>((i + 1) / 100.0)) << kRows[i].row;
    ASSERT_EQ(Haptics::Recorded().size(), 1u) << kRows[i].row;
    EXPECT_EQ(Haptics::Recorded()[0].preset, i % 2 ? PresetType::HeavyImpact : PresetType::LightImpact) << kRows[i].row;
    StopAll();
  }
}

struct Switches {
  bool sound;
  bool vibration;
  size_t sounds;
  size_t haptics;
};

TEST_F(SoundTable, SoundAndVibrationFollowTheirOwnSwitches) {
  for (auto c : std::vector<Switches>{{false, true, 0, 1}, {true, false, 1, 0}, {false, false, 0, 0}}) {
    Start(c.sound, c.vibration);
    // One plain row and one varying row, so both kinds are checked against the switches; that is
    // why the expected counts are doubled.
    table->OnFireAttackUsed();
    table->OnCoinAdding();
    EXPECT_EQ(Playing().size(), 2 * c.sounds) << c.sound << c.vibration;
    EXPECT_EQ(Haptics::Recorded().size(), 2 * c.haptics) << c.sound << c.vibration;
    StopAll();
    container->Dispose();
    // Stored preferences can outlive the container, so they are wiped to let the next round begin
    // from the defaults in its own settings.
    platform::PlayerPrefs::DeleteAll();
  }
}

// Each volume identifies its entry. Three entries over 300 draws give 100 expected picks each,
// with 75 to 125 accepted, and the fixed seed makes the draws repeatable.
TEST_F(SoundTable, AVaryingRowPicksEachEntryAboutEquallyOften) {
  Start(true, false);
  VaryingSoundData row;
  for (float volume : {0.1f, 0.2f, 0.3f}) {
    Cadmora::Sound::Audio entry;
    entry.clip = platform::Resources::Load<platform::audio::AudioClip>("Sounds/Clip");
    entry.volume = volume;
    row.audio.push_back(entry);
  }
  platform::Random::InitState(7);
  std::map<float, int> picks;
  for (int i = 0; i < 300; ++i) {
    table->PlayAndHaptic(row);
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    // The volume is the map key, so an entry must come back as exactly the same float each time;
    // otherwise it would spread over several keys and the size check below would fail.
    ++picks[playing[0]->Source()->volume()];
    StopAll();
  }
  ASSERT_EQ(picks.size(), 3u);
  for (auto& [volume, count] : picks) EXPECT_NEAR(count, 100, 25) << volume;

  row.audio.resize(1);
  for (int i = 0; i < 5; ++i) {
    table->PlayAndHaptic(row);
    EXPECT_EQ(Playing()[0]->Source()->volume(), 0.1f);
    StopAll();
  }
}

TEST_F(SoundTable, AVaryingRowWithoutEntriesGivesOnlyItsHaptic) {
  Start(true, true);
  VaryingSoundData row;
  // SettingsJson gives this preset to no row, so the recorded haptic can only come from the row
  // built here.
  row.hapticType = PresetType::Warning;
  table->PlayAndHaptic(row);
  EXPECT_TRUE(Playing().empty());
  ASSERT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_EQ(Haptics::Recorded()[0].preset, PresetType::Warning);
  EXPECT_TRUE(harness.HasLog("A varying sound row has no entries; only its haptic plays"));
}

// The first signal starts the theme from the music entry. The steps then move playback beyond 0.3,
// so a time of exactly 0 after the second signal shows that the clip was restarted and not left
// running.
TEST_F(SoundTable, EveryGameSceneLoadedRestartsTheTheme) {
  Start(true, true);
  auto* music = container->Resolve<SoundsView>()->Source();
  EXPECT_FALSE(music->isPlaying());
  auto bus = container->Resolve<platform::di::SignalBus>();
  bus->Fire(Game::Flow::GameSceneLoaded{});
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), platform::Resources::Load<platform::audio::AudioClip>("Sounds/Clip"));
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  harness.Step(20);
  EXPECT_GT(music->time(), 0.3f);
  bus->Fire(Game::Flow::GameSceneLoaded{});
  EXPECT_EQ(music->time(), 0.0f);
}

TEST_F(SoundTable, SettingsOfAnotherTypeFailTheStart) { EXPECT_ANY_THROW(Start(true, true, "SoundSettings")); }

}  // namespace
}  // namespace NorwickGames::Vantrels::Sounds

namespace NorwickGames::Vantrels::Sounds {
namespace {

// Works without SoundTable, so the resource root is not redirected to a test folder and the
// settings are read from the game's own resources.
TEST(ShippedSoundSettings, AreTheGamesTableWithItsClips) {
  platform::testing::EngineHarness harness;
  platform::Resources::ClearCache();
  auto settings = std::dynamic_pointer_cast<VantrelsSoundSettingsData>(
      platform::Resources::LoadAsset("Settings/SoundSettings", typeid(VantrelsSoundSettingsData)));
  // The cast gives null for settings of another type, so the test has to stop here before the
  // pointer is used.
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->music.clip, nullptr);
  EXPECT_NE(settings->tap.clip, nullptr);
  // Plain and varying rows are different types, and a braced list holds one element type, so they
  // need separate loops.
  for (const auto* row : {&settings->onLevelCompleted, &settings->onFireAttackUsed, &settings->onCrystalsCombine})
    EXPECT_NE(row->audio.clip, nullptr);
  for (const auto* row : {&settings->onFireballExplosion, &settings->onCoinAdding, &settings->onBarrelExplode}) {
    ASSERT_FALSE(row->audio.empty());
    for (const auto& entry : row->audio) EXPECT_NE(entry.clip, nullptr);
  }
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace NorwickGames::Vantrels::Sounds
