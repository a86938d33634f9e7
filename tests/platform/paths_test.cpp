/*
 * Checks how the persistent data folder and the resources folder are chosen: an explicit override,
 * then the environment, then a fallback. Each test works in its own temporary folder, removed
 * afterwards. Overrides and environment variables outlive a single test, so the fixture clears the
 * former and ScopedEnv restores the latter.
 */
#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets (or unsets) an environment variable for one test and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  // Empty when the variable was unset, which the destructor must tell apart from a variable set to
  // an empty string.
  std::optional<std::string> old_;
};

class PathsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantrels-paths-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs a mutable buffer,
    // and pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    // An empty path drops the override, so the next test starts from the environment again.
    platform::SetPersistentDataPath({});
    platform::SetResourcesPath({});
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(PathsTest, AnOverriddenDataFolderIsCreatedOnDemand) {
  fs::path folder = root / "deep" / "data";
  platform::SetPersistentDataPath(folder);
  // Setting the override creates nothing; the folder appears when the path is asked for.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(platform::PersistentDataPath(), folder);
  EXPECT_TRUE(fs::is_directory(folder));
  fs::remove_all(folder);  // gone between two uses: made again
  EXPECT_EQ(platform::PersistentDataPath(), folder);
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(PathsTest, TheDefaultDataFolderIsUnderXdgDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
  EXPECT_EQ(platform::PersistentDataPath(), root / "xdg" / "vantrels");
  EXPECT_TRUE(fs::is_directory(root / "xdg" / "vantrels"));
}

TEST_F(PathsTest, WithoutXdgDataHomeTheDataFolderIsUnderHome) {
  // A null value unsets the variable for this scope, which forces the fallback to HOME.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", root.c_str());
  EXPECT_EQ(platform::PersistentDataPath(), root / ".local" / "share" / "vantrels");
}

TEST_F(PathsTest, ARelativeXdgDataHomeIsIgnored) {
  ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
  ScopedEnv home("HOME", root.c_str());
  EXPECT_EQ(platform::PersistentDataPath(), root / ".local" / "share" / "vantrels");
}

TEST_F(PathsTest, ResourcesComeFromTheEnvironmentThenTheOverride) {
  ScopedEnv resources("VANTRELS_RESOURCES", (root / "res").c_str());
  // With no override in place, the environment variable decides.
  platform::SetResourcesPath({});
  EXPECT_EQ(platform::ResourcesPath(), root / "res");
  platform::SetResourcesPath(root / "other");
  EXPECT_EQ(platform::ResourcesPath(), root / "other");
}

TEST_F(PathsTest, WithoutTheEnvironmentResourcesAreAnExistingFolder) {
  ScopedEnv resources("VANTRELS_RESOURCES", nullptr);
  platform::SetResourcesPath({});
  fs::path found = platform::ResourcesPath();
  EXPECT_EQ(found.filename(), "resources");
  EXPECT_TRUE(fs::is_directory(found)) << found;
}

}  // namespace

namespace {

TEST_F(PathsTest, ARelativeOverrideIsTakenFromTheWorkingFolderOfTheCall) {
  fs::path before = fs::current_path();
  fs::current_path(root);
  platform::SetPersistentDataPath("rel");
  // The working folder is put back before the path is read. Resolving "rel" at the read would give
  // a folder under the old working folder, so the expected root / "rel" shows it was fixed when it
  // was set.
  fs::current_path(before);
  EXPECT_EQ(platform::PersistentDataPath(), root / "rel");
}

}  // namespace
