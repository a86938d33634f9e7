/*
 * Checks a preference that is held as text under its key with the prefix "local:". Constructing
 * the value either restores the text already there or stores the default; SetValue then writes the
 * text and calls the callback. The tests look at both sides, the object and the raw preference,
 * and often change the raw text to tell them apart. Preferences and log are shared by the process,
 * so the fixture empties the first and listens to the second anew for each test.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "framework/utils/prefs_stored_value.h"
#include "platform/core/paths.h"
#include "platform/reflect/enum_names.h"
#include "platform/testing/temp_folder.h"

namespace Cadmora::Utils {
namespace {

enum class Mode { Quiet = 0, Loud = 1 };
// These names are the stored text, so renaming one makes values saved under the old name
// unreadable.
VANTRELS_ENUM_NAMES(Mode, {{Mode::Quiet, "Quiet"}, {Mode::Loud, "Loud"}});

class PrefsStoredValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = platform::testing::UniqueTempFolder("prefs_stored_value_test");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The folder is switched first so that the reload and the wipe apply to it; TearDown wipes
    // before switching back for the same reason.
    platform::SetPersistentDataPath(folder);
    platform::PlayerPrefs::Reload();
    platform::PlayerPrefs::DeleteAll();
    token = platform::Debug::AddSink([this](const platform::LogEntry& e) { log.push_back(e); });
  }
  void TearDown() override {
    platform::Debug::RemoveSink(token);
    platform::PlayerPrefs::DeleteAll();
    platform::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::vector<platform::LogEntry> log;
  int token = 0;
};

TEST_F(PrefsStoredValueTest, AFirstStartStoresTheDefaultAndReportsItOnce) {
  // Declared before the value, because the callback refers to it and already runs during
  // construction.
  std::vector<bool> reported;
  PrefsStoredValue<bool> sound(
      "sound", [&](bool v) { reported.push_back(v); }, true);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:sound"), "True");
  EXPECT_EQ(reported, std::vector<bool>{true});
  EXPECT_TRUE(sound.Value());
}

TEST_F(PrefsStoredValueTest, EveryWriteStoresAndReportsEvenTheSameValue) {
  std::vector<bool> reported;
  PrefsStoredValue<bool> music(
      "music", [&](bool v) { reported.push_back(v); }, true);
  music.SetValue(false);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:music"), "False");
  // The object still holds false, so a write skipped for an equal value would leave this text in
  // place.
  platform::PlayerPrefs::SetString("local:music", "changed behind its back");
  music.SetValue(false);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:music"), "False");
  EXPECT_EQ(reported, (std::vector<bool>{true, false, false}));
}

struct FlagCase {
  const char* stored;
  bool expected;
};
// The fixture already derives from ::testing::Test, so the parameter comes through the interface
// alone; TestWithParam would add a second Test base.
class StoredFlags : public PrefsStoredValueTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(StoredFlags, RestoreIgnoringCase) {
  platform::PlayerPrefs::SetString("local:vibrations", GetParam().stored);
  // The default is the opposite of the expected value, so falling back to it cannot pass the test.
  PrefsStoredValue<bool> value("vibrations", !GetParam().expected);
  EXPECT_EQ(value.Value(), GetParam().expected);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:vibrations"), GetParam().stored);  // not rewritten
}

INSTANTIATE_TEST_SUITE_P(Table, StoredFlags,
                         ::testing::Values(FlagCase{"False", false}, FlagCase{"false", false}, FlagCase{"TRUE", true},
                                           FlagCase{" True ", true}));

// The default does not replace unreadable text: construction throws, and even "0" is not taken as
// false.
TEST_F(PrefsStoredValueTest, AStoredTextThatIsNoFlagFailsWithTheTwoLinesAndKeepsTheText) {
  platform::PlayerPrefs::SetString("local:sound", "0");
  try {
    PrefsStoredValue<bool> value("sound", true);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "System.Boolean is not supported in PrefsStoredValue");
  }
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].level, platform::LogLevel::Error);
  EXPECT_EQ(log[0].text, "Failed to convert type System.Boolean to string");
  EXPECT_EQ(log[1].level, platform::LogLevel::Exception);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:sound"), "0");
}

TEST_F(PrefsStoredValueTest, EnumerationsAndNumbersUseTheirTextForms) {
  PrefsStoredValue<Mode> mode("mode", Mode::Loud);
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:mode"), "Loud");
  platform::PlayerPrefs::SetString("local:mode", "Quiet");
  // The stored text wins over the default given here.
  EXPECT_EQ(PrefsStoredValue<Mode>("mode", Mode::Loud).Value(), Mode::Quiet);

  PrefsStoredValue<float> volume("volume", 0.1f);
  // The short form 0.1 is stored, and it reads back as exactly the same float.
  EXPECT_EQ(platform::PlayerPrefs::GetString("local:volume"), "0.1");
  EXPECT_EQ(PrefsStoredValue<float>("volume", 1.0f).Value(), 0.1f);

  // The whole text has to be a number; the leading 12 is not accepted on its own.
  platform::PlayerPrefs::SetString("local:count", "12x");
  EXPECT_THROW(PrefsStoredValue<int>("count", 1), std::runtime_error);
}

TEST_F(PrefsStoredValueTest, AnUnknownEnumerationNameFails) {
  platform::PlayerPrefs::SetString("local:mode", "Whisper");
  EXPECT_THROW(PrefsStoredValue<Mode>("mode", Mode::Loud), std::runtime_error);
  // The type's full scope is part of the message, so moving Mode to another namespace changes this
  // line.
  EXPECT_EQ(log[0].text, "Failed to convert type Cadmora.Utils.(anonymous namespace).Mode to string");
}

}  // namespace
}  // namespace Cadmora::Utils
