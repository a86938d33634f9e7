/*
 * Runs PlayerPrefs against a real prefs.json in a temporary folder made for each test. A test
 * either sets values, saves, reloads and reads them back, or writes the file by hand and watches
 * how the first read takes it. The prefs are static state shared by all the tests, so the fixture
 * moves the data path and calls Reload both before and after each one. Log entries arrive through
 * a sink, which lets a test count the reports of one level.
 */
#include "platform/core/player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/json/json_text.h"

namespace fs = std::filesystem;
using platform::PlayerPrefs;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Preferences in a fresh temporary data folder, with the log captured.
class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "vantrels-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    platform::SetPersistentDataPath(folder);
    // Drops whatever an earlier test left in memory. The file itself is read at the first access
    // after this, which is why tests can still write prefs.json by hand once SetUp is done.
    PlayerPrefs::Reload();
    sink = platform::Debug::AddSink([this](const platform::LogEntry& e) { log.push_back(e); });
  }
  void TearDown() override {
    // The sink's lambda holds this, so it must be gone before the fixture is destroyed.
    platform::Debug::RemoveSink(sink);
    PlayerPrefs::Reload();
    platform::SetPersistentDataPath({});
    fs::remove_all(folder);
  }
  fs::path file() const { return folder / "prefs.json"; }
  int Count(platform::LogLevel level) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : log) n += e.level == level;
    return n;
  }

  fs::path folder;
  int sink = 0;
  std::vector<platform::LogEntry> log;
};

// A missing key gives the caller's default, or the zero or empty value of the type, and is not
// worth a log entry.
TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("none", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
  EXPECT_EQ(PlayerPrefs::GetString("none", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_TRUE(log.empty());
}

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFileWithTheirKinds) {
  PlayerPrefs::SetString("local:sound", "True");
  PlayerPrefs::SetInt("DebugLastTabIndex", 2);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("whole", 3.0f);
  PlayerPrefs::SetString("_version", "0.1.0 \"é\"");
  ASSERT_TRUE(PlayerPrefs::Save());
  // The temporary name must not remain beside the real file after a successful save.
  EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));

  // ordered_json keeps the order of the file, so the dump checks insertion order as well as
  // values. It also shows the kinds: 2 stays an integer, 3.0 keeps its fraction so it reads back
  // as a float, and 0.1f is written as 0.1 without the digits a widening to double would add.
  auto json = nlohmann::ordered_json::parse(ReadText(file()));
  EXPECT_EQ(json.dump(),
            R"({"local:sound":"True","DebugLastTabIndex":2,"volume":0.1,"whole":3.0,"_version":"0.1.0 \"é\""})");

  // Without this the reads below would be answered from memory and prove nothing about the file.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("local:sound"), "True");
  EXPECT_EQ(PlayerPrefs::GetInt("DebugLastTabIndex"), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
  EXPECT_EQ(PlayerPrefs::GetString("_version"), "0.1.0 \"é\"");
}

TEST_F(PlayerPrefsTest, AskingWithTheOtherKindGivesTheDefault) {
  PlayerPrefs::SetInt("n", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  // Kinds are not converted into each other: the int 5 asked for as a float gives -1.0f, not 5.0f.
  EXPECT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  PlayerPrefs::SetString("n", "now text");  // a Set changes the kind
  EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");
}

TEST_F(PlayerPrefsTest, NonFiniteAndExtremeFloatsSurvive) {
  // JSON has no literal for NaN or infinity, so these only survive if Save gives them a form that
  // the load turns back into the same float.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("max", std::numeric_limits<float>::max());
  PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  PlayerPrefs::SetInt("low", std::numeric_limits<int>::min());
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetFloat("max"), std::numeric_limits<float>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(PlayerPrefs::GetInt("low"), std::numeric_limits<int>::min());
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  // Saving empty prefs must overwrite the file with an empty object; leaving the old file alone
  // would bring "b" back.
  EXPECT_EQ(nlohmann::json::parse(ReadText(file())), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, NothingIsWrittenBeforeSave) {
  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(fs::exists(file()));
  PlayerPrefs::Reload();  // unsaved changes are dropped
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, ACorruptFileIsLoggedKeptAsideAndGivesEmptyPrefs) {
  // The text stops after a comma, so parsing fails at its end.
  WriteText(file(), "{\"a\": 1,");
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  ASSERT_EQ(Count(platform::LogLevel::Error), 1);
  // The one error has to name both the file that failed and the name it was kept under.
  EXPECT_NE(log[0].text.find(file().string()), std::string::npos) << log[0].text;
  EXPECT_NE(log[0].text.find("prefs.json.bad"), std::string::npos) << log[0].text;
  // The bad file is moved, not copied, and its bytes stay unchanged, so a later Save cannot
  // overwrite what was in it.
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(ReadText(folder / "prefs.json.bad"), "{\"a\": 1,");

  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  // The log is never cleared here, so a count still at 1 means the newly saved file loaded without
  // a second error.
  EXPECT_EQ(Count(platform::LogLevel::Error), 1);
}

TEST_F(PlayerPrefsTest, AFileNestedPastTheDepthLimitIsCorruptNotACrash) {
  // The enclosing object is a level too, so the text is kMaxJsonDepth + 2 levels deep: with a
  // limit of 512, one object around 513 arrays.
  const int depth = platform::json::kMaxJsonDepth + 1;
  WriteText(file(), "{\"a\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(fs::exists(folder / "prefs.json.bad"));
}

TEST_F(PlayerPrefsTest, ATopLevelThatIsNotAnObjectIsCorrupt) {
  // This is valid JSON, so it passes the parser and must be refused for its shape.
  WriteText(file(), "[1, 2]");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(fs::exists(folder / "prefs.json.bad"));
}

TEST_F(PlayerPrefsTest, AnEntryOfAnotherKindIsIgnoredWithAWarning) {
  // Two entries are unusable, hence two warnings: a boolean is not a kind the prefs hold, and
  // 9999999999 is above the largest int, 2147483647. The rest still loads, and the file stays in
  // place, unlike a corrupt one.
  WriteText(file(), R"({"flag": true, "n": 2, "big": 9999999999, "s": "x"})");
  EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
  EXPECT_FALSE(PlayerPrefs::HasKey("big"));
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
  EXPECT_EQ(Count(platform::LogLevel::Warning), 2);
  EXPECT_EQ(Count(platform::LogLevel::Error), 0);
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(PlayerPrefsTest, PrefsFollowThePersistentDataFolder) {
  PlayerPrefs::SetInt("here", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  fs::path other = folder / "other";
  // No Reload follows: the changed path alone must switch to another set of prefs. The test never
  // creates this folder either, yet the Save below has to succeed in it.
  platform::SetPersistentDataPath(other);
  EXPECT_FALSE(PlayerPrefs::HasKey("here"));
  PlayerPrefs::SetInt("there", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(other / "prefs.json"));
  EXPECT_EQ(PlayerPrefs::FilePath(), other / "prefs.json");
  platform::SetPersistentDataPath(folder);
  EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("there"));
}

TEST_F(PlayerPrefsTest, ConcurrentSettersLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while earlier threads are still running.
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("k" + std::to_string(t) + "_" + std::to_string(i), i);
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  // All 4 * 50 = 200 keys differ, so each must be present. The default of -1 is needed because a
  // lost "k0_0" would otherwise read as 0, its right value.
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}

}  // namespace
