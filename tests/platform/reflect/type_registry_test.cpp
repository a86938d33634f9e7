/*
 * Checks the type registry that maps names and C++ types to TypeInfo entries: listing derived
 * types in order, walking registered bases, refusing a second use of a name, and creating
 * instances through a factory. Most tests share a fixture that fills a fresh registry with a small
 * hierarchy before each test, so nothing carries over between them. A last test covers the helper
 * that strips namespaces from a spelled type name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/type_registry.h"
#include "tests/platform/reflect/log_capture.h"

namespace {

using platform::reflect::TypeInfo;
using platform::reflect::TypeRegistry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Empty types that serve as type ids. The registry learns their relations from the base given to
// Info, not from the C++ inheritance written here.
struct Root : platform::reflect::Reflectable {};
struct Middle : Root {};
struct LeafA : Middle {};
struct LeafB : Middle {};
struct LeafC : Root {};
struct Unrelated : platform::reflect::Reflectable {};

// Leaves the factory empty, so an entry made with this alone can be found and listed but not
// created.
TypeInfo Info(std::string name, std::type_index type, std::type_index base, int position) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = type;
  info.base = base;
  info.position = position;
  return info;
}

// Keeps the order of the input, which lets the ElementsAre checks test the sorting as well as the
// contents.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& infos) {
  std::vector<std::string> out;
  for (auto* info : infos) out.push_back(info->name);
  return out;
}

// A registry of its own, so the order of additions is the test's, not the linker's.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added out of discovery order on purpose.
    registry.Add(Info("LeafC", typeid(LeafC), typeid(Root), 10));
    // Position 5 against 10 for the other types under Root, so LeafB must come out before LeafA
    // although its name sorts later.
    registry.Add(Info("LeafB", typeid(LeafB), typeid(Middle), 5));
    registry.Add(Info("Middle", typeid(Middle), typeid(Root), 10));
    registry.Add(Info("LeafA", typeid(LeafA), typeid(Middle), 10));
    registry.Add(Info("Unrelated", typeid(Unrelated), typeid(void), 0));
  }
  TypeRegistry registry;
};

TEST_F(RegistryTest, DerivedFromIsInPositionThenNameOrderAndExcludesTheBase) {
  // LeafB leads with position 5; the other three share position 10 and follow by name. LeafA and
  // LeafB are derived from Root only through Middle, so the search goes deeper than direct bases.
  EXPECT_THAT(Names(registry.DerivedFrom(typeid(Root))), ElementsAre("LeafB", "LeafA", "LeafC", "Middle"));
  EXPECT_THAT(Names(registry.DerivedFrom(typeid(Middle))), ElementsAre("LeafB", "LeafA"));
  EXPECT_TRUE(registry.DerivedFrom(typeid(LeafA)).empty());
}

TEST_F(RegistryTest, IsAFollowsRegisteredBasesOnly) {
  EXPECT_TRUE(registry.IsA(typeid(LeafA), typeid(Root)));  // through Middle
  // A type counts as being itself, whereas DerivedFrom leaves the base out of its list.
  EXPECT_TRUE(registry.IsA(typeid(LeafA), typeid(LeafA)));
  EXPECT_FALSE(registry.IsA(typeid(Root), typeid(LeafA)));
  EXPECT_FALSE(registry.IsA(typeid(Unrelated), typeid(Root)));
  // Root itself is not registered: it is reached as a base but has no base of its own.
  EXPECT_FALSE(registry.IsA(typeid(Root), typeid(platform::reflect::Reflectable)));
}

TEST_F(RegistryTest, ADuplicateNameIsLoggedAndTheFirstKept) {
  reflect_test::LogCapture log;
  // Reuses the name "LeafA" for another type at position -100. Had it been accepted, that position
  // would put it at the front of the order checked below. Add still returns an index that At
  // accepts.
  size_t index = registry.Add(Info("LeafA", typeid(LeafC), typeid(Root), -100));
  // The duplicate's registration chain may still write its slot without effect.
  registry.At(index).position = -200;

  auto errors = log.Texts(platform::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("'LeafA'"));
  ASSERT_NE(registry.Find("LeafA"), nullptr);
  EXPECT_EQ(registry.Find("LeafA")->type, std::type_index(typeid(LeafA)));
  // The type lookup must be untouched too: LeafC still leads to its own entry, not to the refused
  // one.
  EXPECT_EQ(registry.Find(typeid(LeafC))->name, "LeafC");
  EXPECT_THAT(Names(registry.DerivedFrom(typeid(Root))), ElementsAre("LeafB", "LeafA", "LeafC", "Middle"));
}

TEST_F(RegistryTest, CreateNeedsAKnownConcreteType) {
  TypeInfo made = Info("Made", typeid(LeafB), typeid(Middle), 0);
  // The factory hands out the base pointer. The dynamic cast further down shows that the object
  // behind it is still a LeafB.
  made.factory = [] { return std::static_pointer_cast<platform::reflect::Reflectable>(std::make_shared<LeafB>()); };
  TypeRegistry local;
  local.Add(made);
  // Registered without a factory, so Create finds the name but has nothing to call and returns
  // null, the same as for a name it does not know.
  local.Add(Info("Abstract", typeid(Middle), typeid(Root), 0));
  EXPECT_NE(std::dynamic_pointer_cast<LeafB>(local.Create("Made")), nullptr);
  EXPECT_EQ(local.Create("Abstract"), nullptr);
  EXPECT_EQ(local.Create("Nothing"), nullptr);
}

TEST(UnqualifiedTypeName, DropsNamespacesOutsideTemplateArguments) {
  struct Case {
    const char* spelled;
    const char* name;
  } cases[] = {
      {"SaveModule", "SaveModule"},
      {"Cadmora::Saves::SaveModule", "SaveModule"},
      {"::Global", "Global"},
      {"ns::Wrapper<ns::Inner>", "Wrapper<ns::Inner>"},
  };
  // In "ns::Wrapper<ns::Inner>" only the qualifier before the angle bracket goes. Cutting at the
  // last "::" of the whole text would leave "Inner>".
  for (auto& c : cases) EXPECT_EQ(platform::reflect::UnqualifiedTypeName(c.spelled), c.name) << c.spelled;
}

}  // namespace
