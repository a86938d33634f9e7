/*
 * Runs Resources against a temporary folder that the tests fill with small files, asking for them
 * by relative path without extension. Depending on the file and the wanted type, a load gives a
 * settings object, a text asset, a GameObject tree or a component of such a tree. Members written
 * as "$asset" resolve to the same cached instances that a direct load returns. The root folder is
 * static state, so the fixture sets it before each test body and resets it afterwards, and
 * LogCapture shows what a failed load reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/template_writer.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/temp_folder.h"
#include "tests/platform/reflect/log_capture.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Resources;
using platform::TextAsset;
using platform::reflect::Reflector;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A plain nested value, not an asset with a file of its own. It carries an asset reference so that
// resolving below the top level can be tested.
struct ResSound : platform::reflect::Reflectable {
  float gain = 1.0f;
  std::shared_ptr<TextAsset> clip;
  void Reflect(Reflector& r) override {
    r.Field("gain", gain);
    // Ref instead of Field: the JSON holds {"$asset": path}, and the member receives the shared
    // asset that the path leads to.
    r.Ref("clip", clip);
  }
};

class ResSettings : public platform::Object {
 public:
  int volume = 5;
  std::string title = "default";
  std::shared_ptr<TextAsset> notes;
  ResSound tap;
  void Reflect(Reflector& r) override {
    r.Field("volume", volume);
    r.Field("title", title);
    r.Ref("notes", notes);
    r.Field("tap", tap);
  }
};
class ResLoudSettings : public ResSettings {
 public:
  bool loud = false;
  void Reflect(Reflector& r) override {
    ResSettings::Reflect(r);
    r.Field("loud", loud);
  }
};
// Related to ResSettings only through platform::Object, which makes it a valid asset of the wrong
// type.
class ResOtherSettings : public platform::Object {};

class ResHolder : public platform::Component {
 public:
  std::shared_ptr<ResSettings> settings;
  std::shared_ptr<TextAsset> text;
  platform::Ref<GameObject> prefab;
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Ref("settings", settings);
    r.Ref("text", text);
    r.Ref("prefab", prefab);
  }
};

VANTRELS_REGISTER(ResSettings, platform::Object);
VANTRELS_REGISTER(ResLoudSettings, ResSettings);
VANTRELS_REGISTER(ResOtherSettings, platform::Object);
VANTRELS_REGISTER(ResHolder, platform::Component);

// A resources folder of the test's own, so files are the test's and nothing is shared.
class ResourcesTest : public ::testing::Test {
 protected:
  // The running test's name goes into the folder name. Whatever is already there is removed first,
  // since stray files would turn up in the enumeration tests.
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = platform::testing::UniqueTempFolder((std::string("vantrels_resources_")) + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root is reset before the folder goes, so Resources is not left pointing at a deleted
    // path.
    Resources::SetRoot({});
    fs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    // Binary mode keeps line ends as given, which the byte-for-byte text checks need. The
    // temporary stream closes at the end of the statement, so the file is complete before anything
    // loads it.
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path root_;
};

// Order and duplicates are kept. A name has neither folder nor extension, so Configs/a.json and
// Configs/sub/a.txt both come out as "a".
template <class T>
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<T>>& assets) {
  std::vector<std::string> out;
  for (auto& a : assets) out.push_back(a->name());
  return out;
}

TEST_F(ResourcesTest, TextAssetsEnumerateInTheOrderOfTheirRelativePaths) {
  Write("Configs/b.txt", "B");
  Write("Configs/sub/a.txt", "sub A");
  Write("Configs/a.json", R"({"a": 1})");
  Write("Configs/C.txt", "C");
  Write("Configs/picture.png", "not text");
  Write("Other/x.txt", "elsewhere");

  auto texts = Resources::LoadAllText("Configs");
  // Byte order of "C.txt", "a.json", "b.txt", "sub/a.txt": capitals first, folders by their path.
  EXPECT_THAT(NamesOf(texts), ElementsAre("C", "a", "b", "a"));
  // An ASSERT, because the expectation above does not stop the test and the indexing below needs
  // four elements.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1]->text(), R"({"a": 1})");
  EXPECT_EQ(texts[3]->text(), "sub A");
}

TEST_F(ResourcesTest, SettingsEnumerationKeepsOnlyAssetsOfTheWantedType) {
  Write("Settings/b.json", R"({"$type": "ResLoudSettings", "loud": true})");
  // Without a "$type" the file is read as the type asked for, here ResSettings. The derived class
  // in b.json also qualifies, while c.json is of another type and d.json is an object tree, so
  // both are passed over.
  Write("Settings/a.json", R"({"volume": 1})");
  Write("Settings/c.json", R"({"$type": "ResOtherSettings"})");
  Write("Settings/d.json", R"({"name": "Tree", "components": []})");

  auto all = Resources::LoadAll<ResSettings>("Settings");
  EXPECT_THAT(NamesOf(all), ElementsAre("a", "b"));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->volume, 1);
  ASSERT_NE(dynamic_cast<ResLoudSettings*>(all[1].get()), nullptr);
  EXPECT_TRUE(static_cast<ResLoudSettings&>(*all[1]).loud);
}

TEST_F(ResourcesTest, ASettingsAssetKeepsTheCodeDefaultsOfAbsentFields) {
  Write("Settings/Sound.json", R"({"$type": "ResLoudSettings", "volume": 9, "title": null})");
  // The caller asks for the base class and "$type" picks the derived one. The null title counts as
  // absent and leaves "default" in place.
  auto settings = Resources::Load<ResSettings>("Settings/Sound");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->volume, 9);
  EXPECT_EQ(settings->title, "default");
  EXPECT_NE(std::dynamic_pointer_cast<ResLoudSettings>(settings), nullptr);
  EXPECT_EQ(settings->name(), "Sound");

  // Cached: the same instance until the cache is cleared.
  EXPECT_EQ(Resources::Load<ResSettings>("Settings/Sound"), settings);
  EXPECT_EQ(Resources::PathOf(*settings), "Settings/Sound");
  // The local pointer keeps the old instance alive, so the reloaded one cannot reuse its address
  // and the inequality below is dependable.
  Resources::ClearCache();
  EXPECT_NE(Resources::Load<ResSettings>("Settings/Sound"), settings);
}

TEST_F(ResourcesTest, AMissingResourceIsNoneAndSilent) {
  Write("Settings/Present.json", "{}");
  reflect_test::LogCapture log;
  // Covers a missing file beside an existing one, missing folders and an empty path. Callers may
  // probe for optional resources this way without filling the log.
  EXPECT_EQ(Resources::Load<ResSettings>("Settings/Absent"), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("UI/Absent"), nullptr);
  EXPECT_EQ(Resources::Load<ResHolder>("UI/Absent"), nullptr);
  EXPECT_EQ(Resources::LoadText("Configs/absent"), nullptr);
  EXPECT_TRUE(Resources::LoadAllText("NoFolder").empty());
  EXPECT_TRUE(Resources::LoadAll<ResSettings>("NoFolder").empty());
  EXPECT_EQ(Resources::LoadText(""), nullptr);
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ResourcesTest, AMalformedResourceLogsAnErrorNamingTheFileAndIsNone) {
  struct Case {
    const char* file;
    const char* text;
    const char* part;  // besides the file's name
  } cases[] = {
      {"Settings/Broken.json", "{ \"volume\": ", "malformed JSON"},
      {"Settings/WrongType.json", R"({"volume": "loud"})", "field 'volume'"},
      {"Settings/NotAnObject.json", "[1]", "expected an object"},
      {"Settings/Stranger.json", R"({"$type": "ResOtherSettings"})", "is not a ResSettings"},
      {"Settings/Unknown.json", R"({"$type": "NoSuchSettings"})", "unknown asset type"},
  };
  for (auto& c : cases) Write(c.file, c.text);
  for (auto& c : cases) {
    // A new capture for each case, so the count of one error belongs to this file alone.
    reflect_test::LogCapture log;
    // Loads take no extension: "Settings/Broken.json" becomes "Settings/Broken". generic_string
    // keeps forward slashes on every platform.
    std::string path = fs::path(c.file).replace_extension().generic_string();
    EXPECT_EQ(Resources::Load<ResSettings>(path), nullptr) << c.file;
    auto errors = log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.file;
    EXPECT_THAT(errors[0], HasSubstr(c.file));
    EXPECT_THAT(errors[0], HasSubstr(c.part));
  }

  // The enumeration logs the same files and goes on with the good ones.
  Write("Settings/Good.json", R"({"volume": 2})");
  reflect_test::LogCapture log;
  EXPECT_THAT(NamesOf(Resources::LoadAll<ResSettings>("Settings")), ElementsAre("Good"));
  // Five bad files less Stranger.json, which is a valid asset of a type not wanted here. The other
  // four are reported again although they already failed in the loop above.
  EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 4u);  // the stranger is only skipped
}

TEST_F(ResourcesTest, AMalformedTemplateLogsAndIsNone) {
  // The JSON itself is well formed; one component type that is not registered is enough to lose
  // the whole tree.
  Write("UI/Window.json", R"({"name": "Window", "components": [{"type": "NoSuchWindow"}]})");
  reflect_test::LogCapture log;
  EXPECT_EQ(Resources::Load<GameObject>("UI/Window"), nullptr);
  auto errors = log.Texts(platform::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The file is named relative to the resources root, with its extension.
  EXPECT_THAT(errors[0], ::testing::StartsWith("UI/Window.json: "));
  EXPECT_THAT(errors[0], HasSubstr("NoSuchWindow"));
}

TEST_F(ResourcesTest, TextPrefersTheTxtFileAndKeepsTheBytes) {
  Write("Configs/levels_order.txt", "1\r\n2\r\n");
  Write("Configs/levels_order.json", "[1, 2]");
  auto text = Resources::LoadText("Configs/levels_order");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name(), "levels_order");
  EXPECT_EQ(text->text(), "1\r\n2\r\n");
  // The typed load and LoadText share one cached instance.
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/levels_order"), text);
}

TEST_F(ResourcesTest, TemplatesReferToAssetsByPath) {
  Write("Settings/Sound.json", R"({"volume": 3, "notes": {"$asset": "Configs/notes"}})");
  Write("Configs/notes.txt", "hello");
  Write("Items/Coin.json", R"({"name": "Coin", "transform": {"position": [0, 1, 0]}})");
  Write("UI/Holder.json", R"({"name": "Holder", "components": [{"type": "ResHolder", "fields": {
      "settings": {"$asset": "Settings/Sound"},
      "text": {"$asset": "Configs/notes"},
      "prefab": {"$asset": "Items/Coin"}}}]})");

  // Asking for a component type loads the template and returns its component of that type, here
  // the one on the root object.
  auto holder = Resources::Load<ResHolder>("UI/Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->gameObject()->name(), "Holder");
  ASSERT_NE(holder->settings, nullptr);
  EXPECT_EQ(holder->settings->volume, 3);
  EXPECT_EQ(holder->settings, Resources::Load<ResSettings>("Settings/Sound"));
  EXPECT_EQ(holder->text, Resources::LoadText("Configs/notes"));
  EXPECT_EQ(holder->settings->notes, holder->text);  // one cached asset, reached twice
  ASSERT_TRUE(holder->prefab.alive());
  EXPECT_EQ(holder->prefab->transform()->localPosition(), glm::vec3(0, 1, 0));
  // A loaded template belongs to no scene; it only serves as a prototype.
  EXPECT_EQ(holder->prefab->scene(), nullptr);
  EXPECT_EQ(Resources::PathOf(*holder->prefab.get()), "Items/Coin");
  // A component answers with the path of the template it belongs to.
  EXPECT_EQ(Resources::PathOf(*holder), "UI/Holder");

  // Written back, the asset references are paths again.
  auto written = platform::reflect::WriteObjectTree(*holder->gameObject());
  EXPECT_EQ(written["components"][0]["fields"], platform::reflect::Json::parse(R"({
      "settings": {"$asset": "Settings/Sound"}, "text": {"$asset": "Configs/notes"},
      "prefab": {"$asset": "Items/Coin"}})"));
}

TEST_F(ResourcesTest, AMissingAssetIsLoggedAndLeavesTheMemberEmpty) {
  Write("UI/Holder.json", R"({"name": "Holder", "components": [{"type": "ResHolder", "fields": {
      "settings": {"$asset": "Settings/Nowhere"}}}]})");
  reflect_test::LogCapture log;
  auto holder = Resources::Load<ResHolder>("UI/Holder");
  // One dead reference costs only that member. The holder still loads, unlike a tree with an
  // unknown component type.
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->settings, nullptr);
  auto errors = log.Texts(platform::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("UI/Holder.json"));
  EXPECT_THAT(errors[0], HasSubstr("field 'settings'"));
  EXPECT_THAT(errors[0], HasSubstr("'Settings/Nowhere'"));
}

TEST_F(ResourcesTest, ATemplateThatNamesItselfIsRefusedNotLoopedOn) {
  Write("UI/Loop.json", R"({"name": "Loop", "components": [{"type": "ResHolder", "fields": {
      "prefab": {"$asset": "UI/Loop"}}}]})");
  reflect_test::LogCapture log;
  // The prefab member asks for UI/Loop while UI/Loop is still being built. That inner request is
  // refused and logged, and the outer load finishes with the member unassigned.
  auto loop = Resources::Load<GameObject>("UI/Loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_FALSE(loop->GetComponent<ResHolder>()->prefab.assigned());
  EXPECT_THAT(log.Texts(platform::LogLevel::Error), ::testing::Contains(HasSubstr("refers to itself")));
}

TEST_F(ResourcesTest, PathsAreFoundWhateverTheirLetterCase) {
  Write("UI/Icons/Wallet.json", R"({"volume": 4})");
  Write("Configs/Levels/one.txt", "1");
  auto exact = Resources::Load<ResSettings>("UI/Icons/Wallet");
  ASSERT_NE(exact, nullptr);
  // This holds only if the cache goes by the file found and not by the spelling asked for;
  // otherwise a second instance would appear.
  EXPECT_EQ(Resources::Load<ResSettings>("Ui/icons/Wallet"), exact);  // one file, one asset
  // PathOf gives the spelling on disk, not that of the latest request.
  EXPECT_EQ(Resources::PathOf(*exact), "UI/Icons/Wallet");
  EXPECT_THAT(NamesOf(Resources::LoadAllText("configs/LEVELS")), ElementsAre("one"));
  EXPECT_EQ(Resources::Load<ResSettings>("Ui/Icons/Purse"), nullptr);
}

// Registered without its chain to Component, so only the file can tell it is a template.
class ResUnchained : public platform::Component {};
VANTRELS_REGISTER(ResUnchained, void);

TEST_F(ResourcesTest, AFileThatIsATreeLoadsAsATemplateWhateverTypeIsAskedFor) {
  Write("UI/Plain.json", R"({"name": "Plain", "components": [{"type": "ResUnchained"}]})");
  // LoadAsset hands back the root object of the tree, not the component type named in the call,
  // hence the cast and the separate GetComponent.
  auto asset = Resources::LoadAsset("UI/Plain", typeid(ResUnchained));
  auto* root = dynamic_cast<GameObject*>(asset.get());
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<ResUnchained>(), nullptr);
  // Asking again under another type returns the same tree.
  EXPECT_EQ(Resources::LoadAsset("UI/Plain", typeid(platform::Object)), asset);
}

TEST_F(ResourcesTest, ASettingsAssetReachesAssetsInsideItsNestedValues) {
  Write("Settings/Taps.json", R"({"tap": {"gain": 0.5, "clip": {"$asset": "Sounds/click"}}})");
  Write("Sounds/click.txt", "pretend audio");
  auto settings = Resources::Load<ResSettings>("Settings/Taps");
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->tap.gain, 0.5f);
  // The reference sits one level down, inside tap, and any text file will do as its target because
  // clip is a TextAsset.
  ASSERT_NE(settings->tap.clip, nullptr);
  EXPECT_EQ(settings->tap.clip->text(), "pretend audio");
}

}  // namespace
