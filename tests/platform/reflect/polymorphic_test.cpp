/*
 * Covers members held by shared_ptr to a base class. On reading, "$type" names a registered class,
 * an instance of it is created, and its own Reflect takes the other members; on writing, the
 * instance's class is turned back into that name. Both directions lean on the VANTRELS_REGISTER
 * lines, which also give each class its base so that a named type can be checked against the
 * member it should fill.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/json_io.h"
#include "platform/reflect/type_registry.h"

namespace {

using platform::reflect::FieldError;
using platform::reflect::Json;
using platform::reflect::Reflector;
using ::testing::HasSubstr;

struct PolyModifier : platform::reflect::Reflectable {
  int power = 1;
  // Pure virtual, so the class is abstract. It is registered and may be named in JSON, but that
  // ends in "cannot be created".
  virtual const char* Kind() const = 0;
  void Reflect(Reflector& r) override { r.Field("power", power); }
};
struct PolyBurn : PolyModifier {
  float seconds = 2.0f;
  const char* Kind() const override { return "burn"; }
  void Reflect(Reflector& r) override {
    // Base members first: power then precedes seconds in the output, and without this call power
    // would be neither read nor written.
    PolyModifier::Reflect(r);
    r.Field("seconds", seconds);
  }
};
struct PolyFreeze : PolyModifier {
  bool deep = false;
  const char* Kind() const override { return "freeze"; }
  void Reflect(Reflector& r) override {
    PolyModifier::Reflect(r);
    r.Field("deep", deep);
  }
};
// Registered, so its name is known, but not derived from PolyModifier and therefore refused for
// such a member.
struct PolyStranger : platform::reflect::Reflectable {};
// Fits the member as far as C++ is concerned, but has no registered name that could be written as
// "$type".
struct PolyUnregistered : PolyModifier {
  const char* Kind() const override { return "?"; }
};

VANTRELS_REGISTER(PolyModifier, void);
VANTRELS_REGISTER(PolyBurn, PolyModifier);
VANTRELS_REGISTER(PolyFreeze, PolyModifier);
VANTRELS_REGISTER(PolyStranger, void);

struct PolyAttack : platform::reflect::Reflectable {
  std::shared_ptr<PolyModifier> main;
  std::vector<std::shared_ptr<PolyModifier>> extra;
  void Reflect(Reflector& r) override {
    r.Field("main", main);
    r.Field("extra", extra);
  }
};

TEST(PolymorphicMember, TheEmbeddedTypeNameChoosesTheClass) {
  PolyAttack attack;
  platform::reflect::ReadReflected(Json::parse(R"({"main": {"$type": "PolyBurn", "power": 4}})"), attack);
  auto* burn = dynamic_cast<PolyBurn*>(attack.main.get());
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->power, 4);
  EXPECT_FLOAT_EQ(burn->seconds, 2.0f);  // absent: the class's default
}

TEST(PolymorphicMember, WritesTheTypeNameFirstAndReadsBackAMixedList) {
  PolyAttack attack;
  auto freeze = std::make_shared<PolyFreeze>();
  freeze->deep = true;
  // The null must hold its place, or the freeze would move from index 2 to index 1 when read back.
  attack.extra = {std::make_shared<PolyBurn>(), nullptr, freeze};
  Json json = platform::reflect::WriteReflected(attack);
  // The empty single member is left out; the empty list slot stays, as a null.
  EXPECT_EQ(json, Json::parse(R"({"extra": [
      {"$type": "PolyBurn", "power": 1, "seconds": 2},
      null,
      {"$type": "PolyFreeze", "power": 1, "deep": true}]})"));

  PolyAttack read;
  platform::reflect::ReadReflected(json, read);
  ASSERT_EQ(read.extra.size(), 3u);
  EXPECT_STREQ(read.extra[0]->Kind(), "burn");
  EXPECT_EQ(read.extra[1], nullptr);
  EXPECT_STREQ(read.extra[2]->Kind(), "freeze");
  // The default is false, so true here shows that the derived class's own member made the round
  // trip.
  EXPECT_TRUE(static_cast<PolyFreeze&>(*read.extra[2]).deep);
}

TEST(PolymorphicMember, ATypeThatDoesNotFitIsAnErrorOfTheField) {
  // The cases go from choosing the class to filling it. In the last one the type is fine and a
  // member inside is wrong, so the message leads through the list: field 'extra', item 0, field
  // 'seconds'.
  struct Case {
    const char* json;
    const char* part;
  } cases[] = {
      {R"({"main": {"$type": "NoSuchType"}})", "unknown type 'NoSuchType'"},
      {R"({"main": {"$type": "PolyStranger"}})", "'PolyStranger' is not a PolyModifier"},
      {R"({"main": {"$type": "PolyModifier"}})", "cannot be created"},
      {R"({"main": {"power": 2}})", "no \"$type\""},
      {R"({"main": {"$type": 3}})", "type name"},
      {R"({"extra": [{"$type": "PolyBurn", "seconds": "long"}]})", "field 'extra': item 0: field 'seconds'"},
  };
  for (auto& c : cases) {
    PolyAttack attack;
    try {
      platform::reflect::ReadReflected(Json::parse(c.json), attack);
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.part)) << c.json;
      EXPECT_THAT(e.what(), HasSubstr("field '")) << c.json;
    }
  }
}

TEST(PolymorphicMember, AnUnregisteredInstanceCannotBeWritten) {
  PolyAttack attack;
  attack.main = std::make_shared<PolyUnregistered>();
  try {
    platform::reflect::WriteReflected(attack);
    ADD_FAILURE() << "written without a type name";
  } catch (const FieldError& e) {
    EXPECT_THAT(e.what(), HasSubstr("field 'main'"));
  }
}

}  // namespace
