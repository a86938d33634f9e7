// Buttons and toggles that tap, vibrate or test haptics.
#include <fstream>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "services/sound/sound_object.h"
#include "services/sound/tap_sound.h"
#include "services/sound/tap_vibration_button.h"
#include "services/sound/vibrations_tester_component.h"
#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

using platform::haptics::HapticKind;
using platform::haptics::Haptics;
using platform::haptics::PresetType;

// Presses buttons, changes toggles and picks from a dropdown, then checks the sound objects and
// recorded haptics that follow. The constructor switches sound on and gives the settings a tap
// clip and a tap haptic. Make puts a control and the component under test on one object, injects
// it and steps a frame, so it is ready to react when a test operates the control. The prefab test
// has the container build its objects from JSON instead.
class TapFixture : public SoundFixture {
 protected:
  TapFixture() {
    // The extra text starts with a comma because WriteSettings places it right after the closing
    // brace of the default settings.
    WriteSettings({.sound = true}, R"(, "tap": {"clip": {"$asset": "Sounds/Tap"}}, "tapVibro": "LightImpact")");
  }
  // A live object with `Control` then `T`, T injected; Start has run.
  template <class Control, class T>
  std::pair<Control*, T*> Make(SoundRun& run, const std::function<void(T&)>& setUp = nullptr) {
    auto go = platform::GameObject::Create("Widget");
    // Keeps the object alive for the whole test, as Make returns raw pointers into it.
    objects.push_back(go);
    auto* control = go->AddComponent<Control>();
    auto* component = go->AddComponent<T>();
    // Fields are filled before injection and before the frame that runs Start, so both find them
    // set.
    if (setUp) setUp(*component);
    run.container->Inject(*component);
    harness.Step();
    return {control, component};
  }
  size_t Taps(SoundRun& run) { return run.view()->GetComponentsInChildren<SoundObject>().size(); }

  std::vector<std::shared_ptr<platform::GameObject>> objects;
};

TEST_F(TapFixture, ATapButtonTapsOnEveryClickWithItsOwnEntry) {
  SoundRun run;
  auto [button, tap] = Make<platform::ui::Button, TapSoundButton>(run, [](TapSoundButton& t) {
    t.overrideSound.clip = Clip(1.0);
    t.overrideSound.volume = 0.5f;
  });
  // No frame is stepped between the presses, so both one-second sounds are still alive to be
  // counted.
  button->Press();
  button->Press();
  auto playing = run.view()->GetComponentsInChildren<SoundObject>();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0]->Source()->clip(), tap->overrideSound.clip);
  EXPECT_EQ(playing[0]->Source()->volume(), 0.5f);
  EXPECT_EQ(Haptics::Recorded().size(), 2u);
}

TEST_F(TapFixture, AnEntryWithoutAClipIsSilentButTheTapHapticStays) {
  SoundRun run;
  // The override entry keeps no clip. The clip in the settings does not stand in for it, while the
  // haptic from the settings still plays.
  auto [button, tap] = Make<platform::ui::Button, TapSoundButton>(run);
  button->Press();
  EXPECT_EQ(Taps(run), 0u);
  ASSERT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_EQ(Haptics::Recorded()[0].preset, PresetType::LightImpact);
}

TEST_F(TapFixture, ATapToggleTapsOnEveryChangeWhateverTheValue) {
  SoundRun run;
  auto [toggle, tap] =
      Make<platform::ui::Toggle, TapSoundToggle>(run, [](TapSoundToggle& t) { t.overrideSound.clip = Clip(1.0); });
  // The count of two relies on a new toggle starting on, which makes this first call a change.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);  // no change, no tap
  EXPECT_EQ(Taps(run), 2u);
}

TEST_F(TapFixture, VibrationButtonsPlayTheirHapticOnClick) {
  SoundRun run;
  auto [preset, p] = Make<platform::ui::Button, PresetVibrationButton>(
      run, [](PresetVibrationButton& b) { b.vibrationType = PresetType::HeavyImpact; });
  auto [continuous, c] = Make<platform::ui::Button, ContinuousVibrationButton>(run, [](ContinuousVibrationButton& b) {
    b.vibrationSetup.intensity = 0.5f;
    b.vibrationSetup.duration = 0.25f;
  });
  // This button and the next keep their default setup and must still be recorded as patterns.
  auto [advanced, a] = Make<platform::ui::Button, AdvancedVibrationButton>(run);
  auto [configurable, k] = Make<platform::ui::Button, ConfigurableVibrationButton>(run);
  // The press order gives the record its indexes: preset 0, continuous 1, advanced 2, configurable
  // 3.
  for (auto* b : {preset, continuous, advanced, configurable}) b->Press();
  auto recorded = Haptics::Recorded();
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[0].preset, PresetType::HeavyImpact);
  EXPECT_EQ(recorded[1].kind, HapticKind::Continuous);
  EXPECT_EQ(recorded[1].duration, 0.25f);
  EXPECT_EQ(recorded[2].kind, HapticKind::Pattern);
  EXPECT_EQ(recorded[3].kind, HapticKind::Pattern);
  EXPECT_EQ(Taps(run), 0u);  // vibration buttons make no sound

  run.vibrations()->SetEnabled(false);
  preset->Press();
  // The record was not cleared, so a count that stays at 4 shows that the last press added
  // nothing.
  EXPECT_EQ(Haptics::Recorded().size(), 4u);
}

TEST_F(TapFixture, TheHapticTesterOffersEveryPresetAndPlaysTheSelectedOne) {
  SoundRun run;
  // The reference to id 2 ties the tester's dropdownList to the Dropdown declared beside it.
  std::ofstream(root / "Tester.json") << R"({"name": "Tester", "components": [
      {"type": "Dropdown", "id": 2},
      {"type": "VibrationsTesterComponent", "fields": {"dropdownList": {"$ref": 2}}}]})";
  auto live = run.container->InstantiatePrefabResource("Tester");
  objects.push_back(live);
  auto* liveTester = live->GetComponent<VibrationsTesterComponent>();
  auto* liveDropdown = live->GetComponent<platform::ui::Dropdown>();

  // No frame has been stepped since the prefab was made, so the list must be filled without
  // waiting for one.
  ASSERT_EQ(liveDropdown->options().size(), platform::haptics::kAllPresetTypes.size());
  EXPECT_EQ(liveDropdown->options()[0].text, "None");
  EXPECT_EQ(liveDropdown->options()[5].text, "LightImpact");
  EXPECT_EQ(liveDropdown->value(), 0);
  EXPECT_EQ(liveTester->AvailableTypes().size(), platform::haptics::kAllPresetTypes.size());

  // The option's index selects the preset: 7 is HeavyImpact, as 5 is LightImpact. Selecting alone
  // plays nothing, since the record holds one entry after the invoke.
  liveDropdown->SetValue(7);
  liveTester->InvokeSelectedHaptic();
  EXPECT_TRUE(harness.HasLog("<color=green>Debug:</color> Invoking HapticType: HeavyImpact"));
  ASSERT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_EQ(Haptics::Recorded()[0].preset, PresetType::HeavyImpact);

  run.vibrations()->SetEnabled(false);
  liveTester->InvokeSelectedHaptic();
  EXPECT_EQ(Haptics::Recorded().size(), 1u);  // logged, not felt
  EXPECT_EQ(harness.CountLog("<color=green>Debug:</color> Invoking HapticType: HeavyImpact"), 2u);
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
