/*
 * Checks a converter base that hands reading and writing to a default converter and replaces a
 * failed read with a fixed error value. Small subclasses supply those two parts, one for int and
 * one for text in a shape of its own. A log capture counts the warning that a failed read must
 * leave, and the type check must accept exactly the converter's own type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "log_capture.h"
#include "services/saves/converters/default_on_error_converter.h"

namespace {

using NorwickGames::Utils::CodecConverter;
using NorwickGames::Utils::DefaultOnErrorConverter;
using NorwickGames::Utils::Json;
using NorwickGames::Utils::JsonConverter;

class LenientInt final : public DefaultOnErrorConverter<int> {
 public:
  // Returned by reference, so the codec is a member that lives as long as the converter.
  const JsonConverter<int>& DefaultConverter() const override { return codec_; }
  // No valid row expects -7, so it cannot be mistaken for a value that was read.
  int ErrorValue() const override { return -7; }

 private:
  CodecConverter<int> codec_;
};

// A default converter that writes in its own shape, to see that writing is its.
class TaggedText final : public JsonConverter<std::string> {
 public:
  Json Write(const std::string& value) const override { return Json{{"text", value}}; }
  std::string Read(const Json& json) const override {
    // This throw is what the base turns into the error value: the bare text "fire" is no object
    // and ends as "unknown".
    if (!json.is_object() || !json.contains("text")) throw std::invalid_argument("not a tagged text");
    return json["text"].get<std::string>();
  }
};

class LenientText final : public DefaultOnErrorConverter<std::string> {
 public:
  const JsonConverter<std::string>& DefaultConverter() const override { return tagged_; }
  std::string ErrorValue() const override { return "unknown"; }

 private:
  TaggedText tagged_;
};

struct ReadCase {
  const char* label;
  Json json;
  int expected;
  bool warns;
};

TEST(DefaultOnErrorConverter, ReadsThroughTheDefaultAndGivesTheErrorValueWhenItThrows) {
  // 3.0 has no fraction and reads as 3, while 1LL << 40 is 1099511627776, too large for a 32-bit
  // int, and must fail instead of wrapping.
  const ReadCase cases[] = {
      {"a valid value", 42, 42, false}, {"a whole float", 3.0, 3, false},      {"text", "42", -7, true},
      {"null", nullptr, -7, true},      {"out of range", 1LL << 40, -7, true}, {"an object", Json::object(), -7, true},
  };
  LenientInt converter;
  for (const auto& c : cases) {
    // A new capture for each row keeps one row's warning out of the next row's count.
    platform::testing::LogCapture log;
    EXPECT_EQ(converter.Read(c.json), c.expected) << c.label;
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning).size(), c.warns ? 1u : 0u) << c.label;
  }
}

TEST(DefaultOnErrorConverter, WritingIsTheDefaultConvertersAndOnlyTheTypeItselfIsConverted) {
  LenientText text;
  EXPECT_EQ(text.Write("fire"), (Json{{"text", "fire"}}));
  EXPECT_EQ(text.Read(text.Write("fire")), "fire");
  EXPECT_EQ(text.Read("fire"), "unknown") << "the bare text is not the default's shape";
  EXPECT_EQ(LenientInt().Write(5), Json(5));

  struct Base {};
  struct Derived : Base {};
  class LenientBase final : public DefaultOnErrorConverter<Base*> {
   public:
    // Throws if called, so the checks below also show that CanConvert decides without the default
    // converter.
    const JsonConverter<Base*>& DefaultConverter() const override { throw std::logic_error("unused"); }
    Base* ErrorValue() const override { return nullptr; }
  };
  LenientBase base;
  EXPECT_TRUE(base.CanConvert(typeid(Base*)));
  EXPECT_FALSE(base.CanConvert(typeid(Derived*)));
  EXPECT_TRUE(LenientInt().CanConvert(typeid(int)));
  EXPECT_FALSE(LenientInt().CanConvert(typeid(long)));
  EXPECT_FALSE(LenientInt().CanConvert(typeid(unsigned)));
}

}  // namespace
