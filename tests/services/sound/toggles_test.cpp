// The settings toggles: what they show, what they write and what they report.
#include "platform/core/game_object.h"
#include "platform/ui/toggle.h"
#include "services/sound/settings_toggle.h"
#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

// Checks what a settings toggle shows, which switch it writes and what it reports through
// SettingsChanged. MakeToggle joins a Toggle and a settings component on one object and injects
// it; the next harness step runs Start, which copies the switch into the control. After that, a
// change of the control writes the switch and sends the signal, and Listen gathers the signals in
// `changes`. The final test repeats the path on the shipped panel.
class TogglesFixture : public SoundFixture {
 protected:
  template <class T>
  platform::ui::Toggle* MakeToggle(SoundRun& run, bool inverted) {
    auto go = platform::GameObject::Create(typeid(T).name());
    objects.push_back(go);
    auto* control = go->AddComponent<platform::ui::Toggle>();
    auto* settings = go->AddComponent<T>();
    // Set before the step that runs Start, because what is shown depends on it.
    settings->inverted = inverted;
    run.container->Inject(*settings);
    return control;
  }
  void Listen(SoundRun& run) {
    // The callback writes into the fixture, which outlives the SoundRun that each test holds as a
    // local.
    run.container->Resolve<platform::di::SignalBus>()->Subscribe<SettingsChanged>(
        [this](const SettingsChanged& s) { changes.push_back(s); });
  }

  std::vector<std::shared_ptr<platform::GameObject>> objects;
  std::vector<SettingsChanged> changes;
};

// With inversion, `shown` is the opposite of `switchOn` and `written` the opposite of `clickedTo`;
// without it they are equal. Inverted with the switch on shows false, and clicking to true writes
// false.
struct ToggleCase {
  bool inverted;
  bool switchOn;   // the switch before the window opens
  bool shown;      // what the toggle shows
  bool clickedTo;  // the player's change
  bool written;    // the switch afterwards, and what SettingsChanged carries
};

TEST_F(TogglesFixture, InversionDecidesWhatIsShownAndWritten) {
  // In each row `clickedTo` differs from `shown`, so the click is a real change.
  const std::vector<ToggleCase> cases = {
      {true, true, false, true, false},
      {true, false, true, false, true},
      {false, true, true, false, false},
      {false, false, false, true, true},
  };
  for (const auto& c : cases) {
    SoundRun run;
    // Set explicitly for each case, since the preferences still hold what the case before wrote.
    run.sounds()->SetSoundsEnabled(c.switchOn);
    Listen(run);
    auto* control = MakeToggle<SoundSettingsToggle>(run, c.inverted);
    harness.Step();  // Start
    EXPECT_EQ(control->isOn(), c.shown) << "inverted " << c.inverted << " switch " << c.switchOn;
    EXPECT_TRUE(changes.empty()) << "showing the switch is no change of it";
    control->SetIsOn(c.clickedTo);
    EXPECT_EQ(run.sounds()->SoundsEnabled(), c.written);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].type, SettingsType::Sound);
    // The signal carries the switch's new state, not the toggle's: in the first row the toggle
    // goes to true and the state is false.
    EXPECT_EQ(changes[0].state, c.written);
    // The list outlives the run, and the next case expects it to be empty before its click.
    changes.clear();
  }
}

TEST_F(TogglesFixture, EachToggleWritesItsOwnSwitch) {
  SoundRun run;  // music on, sound off, vibration on
  Listen(run);
  auto* music = MakeToggle<MusicSettingsToggle>(run, true);
  auto* vibro = MakeToggle<VibroSettingsToggle>(run, true);
  harness.Step();
  EXPECT_FALSE(music->isOn());
  EXPECT_FALSE(vibro->isOn());
  // Ticking an inverted toggle turns its feature off.
  music->SetIsOn(true);
  vibro->SetIsOn(true);
  EXPECT_FALSE(run.sounds()->MusicEnabled());
  EXPECT_FALSE(run.vibrations()->Enabled());
  EXPECT_EQ(run.Volume("music"), -80.0f);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:vibrations"), "False");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].type, SettingsType::Music);
  EXPECT_EQ(changes[1].type, SettingsType::Vibration);
  EXPECT_FALSE(changes[1].state);
}

TEST_F(TogglesFixture, ADestroyedSettingsToggleStopsListening) {
  SoundRun run;
  Listen(run);
  auto* control = MakeToggle<MusicSettingsToggle>(run, true);
  harness.Step();
  platform::Object::Destroy(control->gameObject()->GetComponent<MusicSettingsToggle>());
  // Gives the destruction a frame to take effect; the Toggle itself stays and can still change.
  harness.Step();
  // Negating the current value guarantees a change, so silence means that nobody listens.
  control->SetIsOn(!control->isOn());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(run.sounds()->MusicEnabled());
}

}  // namespace
}  // namespace Cadmora::Sound::Testing

namespace Cadmora::Sound::Testing {
namespace {

// The settings window's switches as shipped: three mute boxes over the switches.
TEST_F(SoundFixture, TheShippedSettingsPanelShowsMuteBoxesThatSwitchTheFeaturesOff) {
  namespace fs = std::filesystem;
  platform::Resources::SetRoot({});  // the built-in folder, to copy the shipped panel from
  const fs::path shipped = platform::ResourcesPath();
  // Back to the test's root before the run, so that the panel and settings come from there.
  platform::Resources::SetRoot(root);
  fs::create_directories(root / "UI");
  fs::copy_file(shipped / "UI/SoundSettingsPanel.json", root / "UI/SoundSettingsPanel.json");
  platform::Resources::ClearCache();
  SoundRun run;  // the defaults: music on, sound off, vibration on
  auto panel = run.container->InstantiatePrefabResource("UI/SoundSettingsPanel");
  harness.Step();
  auto toggles = panel->GetComponentsInChildren<platform::ui::Toggle>();
  ASSERT_EQ(toggles.size(), 3u);
  EXPECT_TRUE(toggles[0]->isOn()) << "sound is off: its mute box is ticked";
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  // The panel's order is sound, music, vibration, so index 1 switches music off and index 2
  // vibration.
  toggles[1]->SetIsOn(true);
  EXPECT_FALSE(run.sounds()->MusicEnabled());
  toggles[2]->SetIsOn(true);
  EXPECT_FALSE(run.vibrations()->Enabled());
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
