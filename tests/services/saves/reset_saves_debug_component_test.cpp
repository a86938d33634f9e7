/*
 * Checks what each reset action removes and what it must leave, using real files in the harness's
 * data folder and one stored preference. SetUp seeds the save, its .bak and .tmp neighbours and
 * the preference, so a test can look at both sides. ResetAllSaves(true) ends in a quit request,
 * ClearPersistentSaves(false) makes none.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/testing/engine_harness.h"
#include "services/saves/debug_panel/reset_saves_debug_component.h"

namespace Cadmora::Saves::Testing {
namespace {

class ResetSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content does not matter, as the tests only ask whether a file exists. Each stream is a
    // temporary, closed at the end of its statement.
    for (const char* name : {"save.dat", "save.dat.bak", "save.dat.tmp"})
      std::ofstream(harness.dataPath() / name) << "x";
    platform::PlayerPrefs::SetString("local:sound", "True");
    auto object = platform::GameObject::Create("Debug");
    reset = object->AddComponent<DebugPanel::ResetSavesDebugComponent>();
    // reset is a raw pointer, so the fixture holds on to the object that the component was added
    // to.
    holder = object;
  }
  bool Exists(const char* name) const { return std::filesystem::exists(harness.dataPath() / name); }

  // Declared first and therefore destroyed last, after holder has let go of the object.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::GameObject> holder;
  DebugPanel::ResetSavesDebugComponent* reset = nullptr;
};

TEST_F(ResetSaves, ClearPersistentSavesDeletesOnlyTheSaveFile) {
  reset->ClearPersistentSaves(false);
  EXPECT_FALSE(Exists("save.dat"));
  EXPECT_TRUE(Exists("save.dat.bak"));
  EXPECT_TRUE(Exists("save.dat.tmp"));
  EXPECT_TRUE(platform::PlayerPrefs::HasKey("local:sound"));
  EXPECT_FALSE(platform::Application::quitRequested());
}

TEST_F(ResetSaves, ResetAllSavesClearsPreferencesAndTheSaveThenQuits) {
  reset->ResetAllSaves(true);
  EXPECT_FALSE(Exists("save.dat"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("local:sound"));
  EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(ResetSaves, ClearPrefsKeepsTheSave) {
  reset->ClearPrefs(false);
  EXPECT_TRUE(Exists("save.dat"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("local:sound"));
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
