// Settings assets and templates are files anyone can change: nesting past the text
// reader's limit is a malformed file, logged with its name, and the asset is none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resources.h"
#include "platform/json/json_text.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/templates.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/temp_folder.h"
#include "tests/platform/reflect/log_capture.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Resources;
using platform::json::kMaxJsonDepth;
using ::testing::HasSubstr;

class DeepSettings : public platform::Object {
 public:
  // The files below say 3, so reading 3 proves the value came from the file and not from this
  // default.
  int volume = 5;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("volume", volume); }
};
VANTRELS_REGISTER(DeepSettings, platform::Object);

std::string Brackets(int depth) {
  // The casts would turn a negative depth into a huge length, so depth must be at least 0, and
  // DeepSettingsText needs at least 1.
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// A settings file whose JSON is `depth` levels deep: the object and an array member.
std::string DeepSettingsText(int depth) { return "{\"volume\": 3, \"extra\": " + Brackets(depth - 1) + "}"; }

// A template of `levels` objects, each the only child of the one above: 2 * levels - 1 levels of JSON.
std::string DeepTreeText(int levels) {
  std::string text;
  // Each pass opens an object and an array, two levels, and the leaf adds one more: 3 objects make
  // 5 levels. The second loop closes as many pairs as this one opens.
  for (int i = 1; i < levels; ++i) text += "{\"name\":\"n\",\"children\":[";
  text += "{\"name\":\"leaf\"}";
  for (int i = 1; i < levels; ++i) text += "]}";
  return text;
}

int TreeDepth(const GameObject& root) {
  int depth = 1;
  const platform::Transform* at = root.transform();
  // Follows the first child only, which is enough for the chains built here. A lone root counts as
  // 1.
  while (at->childCount() > 0) {
    at = at->GetChild(0);
    ++depth;
  }
  return depth;
}

class DeepNesting : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = platform::testing::UniqueTempFolder("vantrels_deep_nesting");
    // Clears anything left at that path, so a file from an interrupted run cannot be loaded by
    // mistake.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Deep");
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    Resources::SetRoot({});
    fs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // test loads it. The folder in relative must already exist.
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }

  fs::path root_;
};

TEST_F(DeepNesting, EachResourceReaderTakesTheLimitAndRefusesOneLevelMore) {
  struct Case {
    const char* reader;
    const char* file;
    std::string text;
    bool loads;
  };
  // Tree text always has an odd number of levels. With a limit of 512, 513 / 2 rounds down to 256
  // objects, or 511 levels; one object more makes 513, which is past the limit.
  const int levels = (kMaxJsonDepth + 1) / 2;  // the deepest tree whose text is within the limit
  const Case cases[] = {
      {"settings asset", "Deep/SettingsAtLimit", DeepSettingsText(kMaxJsonDepth), true},
      {"settings asset", "Deep/SettingsPastLimit", DeepSettingsText(kMaxJsonDepth + 1), false},
      {"settings asset", "Deep/SettingsFarPast", DeepSettingsText(10000), false},
      {"template", "Deep/TreeAtLimit", DeepTreeText(levels), true},
      {"template", "Deep/TreePastLimit", DeepTreeText(levels + 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " " + c.file);
    // Load is given the name without the extension, while the file on disk and the error message
    // carry ".json".
    Write(std::string(c.file) + ".json", c.text);
    // A new capture for each row keeps one row's errors out of the next row's count.
    reflect_test::LogCapture log;
    if (std::string(c.reader) == "settings asset") {
      auto settings = Resources::Load<DeepSettings>(c.file);
      ASSERT_EQ(settings != nullptr, c.loads);
      if (settings) {
        EXPECT_EQ(settings->volume, 3);
      }
    } else {
      auto tree = Resources::Load<GameObject>(c.file);
      ASSERT_EQ(tree != nullptr, c.loads);
      if (tree) {
        EXPECT_EQ(TreeDepth(*tree), levels);
      }
    }
    if (c.loads) {
      EXPECT_TRUE(log.Errors().empty());
      continue;
    }
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Searching with rfind from position 0 can only match at the start, so this tests a prefix.
    // The byte offset that follows differs between rows and is left out.
    EXPECT_EQ(
        errors[0].rfind(std::string(c.file) + ".json: malformed JSON: JSON nested deeper than 512 levels at byte ", 0),
        0u)
        << errors[0];
  }
}

TEST(DeepTemplate, ATreeBuiltInCodeIsHeldToTheSameDepth) {
  auto chain = [](int levels) {
    platform::reflect::Json tree = {{"name", "leaf"}};
    // The chain grows from the inside out: the leaf comes first and each pass wraps the tree so
    // far in a new parent.
    for (int i = 1; i < levels; ++i)
      tree = {{"name", "n"}, {"children", platform::reflect::Json::array({std::move(tree)})}};
    return tree;
  };
  // Here the depth is counted in objects, not in levels of text, so a chain of kMaxJsonDepth
  // objects loads although its text form would be too deep for the file reader.
  auto root = platform::reflect::LoadObjectTree(chain(kMaxJsonDepth), "code");
  EXPECT_EQ(TreeDepth(*root), kMaxJsonDepth);
  try {
    platform::reflect::LoadObjectTree(chain(kMaxJsonDepth + 1), "code");
    // Reached only if nothing was thrown. This loader reports by exception, where Resources::Load
    // logs and gives null.
    ADD_FAILURE() << "a tree past the limit was built";
  } catch (const platform::reflect::TemplateError& e) {
    // The message names the place by its path of object names, which starts at the outermost "n".
    EXPECT_THAT(e.what(), HasSubstr("code: object under 'n/"));
    EXPECT_THAT(e.what(), HasSubstr("children nested deeper than 512 levels"));
  }
}

}  // namespace
