/*
 * Small structs list their members in Reflect; WriteReflected turns an instance into an ordered
 * Json, and ReadReflected lays a Json over an instance that already holds its defaults. The
 * reading tests start from default-constructed structs, so a default that survives shows that the
 * member was left alone. Errors from ReadReflected are FieldErrors whose text gives the path to
 * the bad value. The vector and quaternion tests skip that layer and call Codec<T>::FromJson on a
 * bare value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/ordered_map.h"
#include "platform/reflect/json_io.h"

namespace {

using platform::reflect::FieldError;
using platform::reflect::Json;
using platform::reflect::Reflector;
using ::testing::HasSubstr;

enum class Pace { Off, Slow, Fast };
// These names are the JSON spelling of the enum, both as a value ("pace": "Slow") and as an object
// key in a map keyed by Pace. A name outside the table, such as "Sideways", is an error in either
// place.
VANTRELS_ENUM_NAMES(Pace, {{Pace::Off, "Off"}, {Pace::Slow, "Slow"}, {Pace::Fast, "Fast"}});

struct Inner : platform::reflect::Reflectable {
  int count = 3;
  std::string label = "inner";
  void Reflect(Reflector& r) override {
    r.Field("count", count);
    r.Field("label", label);
  }
};

// The initializers double as expected values: the tests compare with level 7, title "t" and scores
// {1, 2} without setting them, so a changed default here breaks them.
struct Record : platform::reflect::Reflectable {
  int level = 7;
  float ratio = 0.5f;
  bool on = true;
  std::string title = "t";
  Pace pace = Pace::Slow;
  // Empty by default, in which case the written object has no "best" member at all, not a null.
  std::optional<int> best;
  std::vector<int> scores{1, 2};
  Inner inner;
  glm::vec3 offset{1, 2, 3};
  // Keeps insertion order when written. The hash map below has no dependable order of its own, so
  // its keys are expected sorted.
  platform::OrderedMap<std::string, int> counts;
  std::unordered_map<std::string, int> loose;
  std::map<Pace, float> weights;
  std::uint8_t small = 1;

  // One function serves both directions, and the sequence of calls fixes the member order of the
  // written JSON. Moving a line changes the output that the tests compare.
  void Reflect(Reflector& r) override {
    r.Field("level", level);
    r.Field("ratio", ratio);
    r.Field("on", on);
    r.Field("title", title);
    r.Field("pace", pace);
    r.Field("best", best);
    r.Field("scores", scores);
    r.Field("inner", inner);
    r.Field("offset", offset);
    r.Field("counts", counts);
    r.Field("loose", loose);
    r.Field("weights", weights);
    r.Field("small", small);
  }
};

TEST(WriteReflected, FieldsInReflectOrderWithNullsLeftOut) {
  Record record;
  record.counts["z"] = 1;  // insertion order, not key order
  record.counts["a"] = 2;
  record.loose = {{"b", 2}, {"a", 1}, {"c", 3}};
  // Fast goes in before Off, but std::map sorts by enum value, so Off is written first.
  record.weights[Pace::Fast] = 2.0f;
  record.weights[Pace::Off] = 0.25f;

  // The floats used here (0.5, 0.25, 2) are exact in binary, so they equal the parsed doubles. The
  // JSON library compares numbers by value, so the integer 2 matches 2.0f.
  Json expected = Json::parse(R"({
    "level": 7, "ratio": 0.5, "on": true, "title": "t", "pace": "Slow",
    "scores": [1, 2], "inner": {"count": 3, "label": "inner"},
    "offset": {"x": 1, "y": 2, "z": 3},
    "counts": {"z": 1, "a": 2}, "loose": {"a": 1, "b": 2, "c": 3},
    "weights": {"Off": 0.25, "Fast": 2}, "small": 1})");
  // ordered_json compares objects member by member in order, so this checks the order too.
  EXPECT_EQ(platform::reflect::WriteReflected(record), expected);
}

TEST(ReadReflected, AbsentNullAndUnknownMembersKeepTheDefaults) {
  Record record;
  // Three cases in one document: title is present but null, pace and scores are absent, and
  // surplus matches no field. The nested object is partial as well, so inner.count stays 3 while
  // its label changes.
  platform::reflect::ReadReflected(Json::parse(R"({"level": 9, "title": null, "inner": {"label": "x"}, "surplus": 1})"),
                                   record);
  EXPECT_EQ(record.level, 9);
  EXPECT_EQ(record.title, "t");
  EXPECT_EQ(record.inner.label, "x");
  EXPECT_EQ(record.inner.count, 3);
  EXPECT_EQ(record.pace, Pace::Slow);
  EXPECT_EQ(record.scores, (std::vector<int>{1, 2}));
  EXPECT_FALSE(record.best.has_value());
}

TEST(ReadReflected, WhatWasWrittenReadsBackTheSame) {
  Record written;
  written.level = -3;
  written.ratio = 0.125f;
  written.pace = Pace::Fast;
  written.best = 12;
  // An empty list has to be written as []. If it were left out, the reader would keep its default
  // {1, 2} and the two documents would differ.
  written.scores = {};
  written.inner.count = 0;
  written.offset = {-1.5f, 0, 8};
  written.counts["second"] = 2;
  written.counts["first"] = 1;
  written.weights[Pace::Slow] = 4;
  written.small = 255;
  Json json = platform::reflect::WriteReflected(written);

  Record read;
  platform::reflect::ReadReflected(json, read);
  // Record has no equality operator, so the documents are compared instead. Member order counts
  // too, so "second" must still come before "first" in counts.
  EXPECT_EQ(platform::reflect::WriteReflected(read), json);
  EXPECT_EQ(read.best, 12);
  EXPECT_EQ(read.counts.begin()->first, "second");
}

TEST(ReadReflected, AValueOfTheWrongTypeNamesTheField) {
  // All of the parts must occur somewhere in the message. Places chain from the outside in: a
  // boolean for count inside inner reads "field 'inner': field 'count'", and list items are
  // counted from 0.
  struct Case {
    const char* json;
    std::vector<std::string> parts;
  } cases[] = {
      {R"({"level": "seven"})", {"field 'level'", "integer", "string"}},
      {R"({"level": 2.5})", {"field 'level'", "integer"}},
      {R"({"small": 256})", {"field 'small'", "out of range"}},
      {R"({"on": 1})", {"field 'on'", "boolean"}},
      {R"({"pace": "Sideways"})", {"field 'pace'", "'Sideways'"}},
      {R"({"inner": {"count": true}})", {"field 'inner': field 'count'"}},
      {R"({"scores": [1, "a"]})", {"field 'scores': item 1"}},
      {R"({"offset": [1, 2]})", {"field 'offset'", "3 numbers"}},
      {R"({"offset": {"y": "up"}})", {"field 'offset': y"}},
      {R"({"weights": {"Sideways": 1}})", {"field 'weights': key 'Sideways'"}},
      {R"({"counts": [1]})", {"field 'counts'", "an object"}},
  };
  for (auto& c : cases) {
    Record record;
    try {
      platform::reflect::ReadReflected(Json::parse(c.json), record);
      // Reached when the read returns normally. An exception of another type is not caught here
      // and fails the test through the framework.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const FieldError& e) {
      for (auto& part : c.parts) EXPECT_THAT(e.what(), HasSubstr(part)) << c.json;
    }
  }
}

TEST(ReadReflected, ANonObjectDocumentIsRefused) {
  Record record;
  EXPECT_THROW(platform::reflect::ReadReflected(Json::array(), record), FieldError);
}

struct Collections : platform::reflect::Reflectable {
  std::array<int, 3> slots{1, 2, 3};
  std::set<std::string> names;
  std::unordered_set<int> ids;
  void Reflect(Reflector& r) override {
    r.Field("slots", slots);
    r.Field("names", names);
    r.Field("ids", ids);
  }
};

TEST(CollectionCodecs, SetsAreWrittenInAStableOrderAndReadWithoutRepeats) {
  Collections c;
  platform::reflect::ReadReflected(Json::parse(R"({"names": ["b", "a", "b"], "ids": [30, 4, 100, 4]})"), c);
  EXPECT_EQ(c.names, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(c.ids, (std::unordered_set<int>{4, 30, 100}));
  // The order is numeric, 4, 30, 100; sorting the ids as text would give 100, 30, 4. The slots
  // were absent from the input and keep their defaults.
  EXPECT_EQ(platform::reflect::WriteReflected(c),
            Json::parse(R"({"slots": [1, 2, 3], "names": ["a", "b"], "ids": [4, 30, 100]})"));
}

TEST(CollectionCodecs, AFixedArrayNeedsExactlyItsSize) {
  Collections c;
  try {
    platform::reflect::ReadReflected(Json::parse(R"({"slots": [1, 2]})"), c);
    ADD_FAILURE() << "a short array was accepted";
  } catch (const FieldError& e) {
    EXPECT_THAT(e.what(), HasSubstr("field 'slots': expected 3 items, got 2"));
  }
  EXPECT_EQ(c.slots, (std::array<int, 3>{1, 2, 3}));
}

TEST(VectorCodec, AcceptsTheAuthoredForms) {
  // Hex colours give two digits to a channel, divided by 255: FF becomes 1 and 80 becomes 128 /
  // 255. With only six digits alpha is set to 1; it does not keep its earlier value.
  struct Case {
    const char* json;
    glm::vec4 expected;
  } cases[] = {
      {R"([0.1, 0.2, 0.3, 0.4])", {0.1f, 0.2f, 0.3f, 0.4f}},
      {R"({"y": 5})", {9, 5, 9, 9}},  // the other components stay as they were
      {R"({"r": 1, "a": 0})", {1, 9, 9, 0}},
      {R"("#FF000080")", {1, 0, 0, 128 / 255.0f}},
      {R"("#00ff00")", {0, 1, 0, 1}},
  };
  for (auto& c : cases) {
    // No case supplies a 9, so a 9 in the expected vector marks a component the JSON did not
    // touch: {"r": 1, "a": 0} gives {1, 9, 9, 0}.
    glm::vec4 value(9.0f);
    platform::reflect::Codec<glm::vec4>::FromJson(Json::parse(c.json), value);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(value[i], c.expected[i]) << c.json << " component " << i;
  }
  glm::vec4 value(0.0f);
  // G is not a hex digit, and the bare number in the next check is none of the accepted forms.
  EXPECT_THROW(platform::reflect::Codec<glm::vec4>::FromJson(Json("#GG0000"), value), std::runtime_error);
  EXPECT_THROW(platform::reflect::Codec<glm::vec4>::FromJson(Json(1), value), std::runtime_error);
}

TEST(QuaternionCodec, ReadsXyzwArraysAndObjects) {
  // The glm constructor takes w first, so this is the identity, while the JSON array is in x, y,
  // z, w order. Reading [0, 1, 0, 0] must set y to 1; taken as w first it would set x.
  glm::quat q(1, 0, 0, 0);
  platform::reflect::Codec<glm::quat>::FromJson(Json::parse("[0, 1, 0, 0]"), q);
  EXPECT_FLOAT_EQ(q.y, 1.0f);
  EXPECT_FLOAT_EQ(q.w, 0.0f);
  platform::reflect::Codec<glm::quat>::FromJson(Json::parse(R"({"x": 0, "y": 0, "z": 0.5, "w": 0.5})"), q);
  EXPECT_FLOAT_EQ(q.z, 0.5f);
  EXPECT_FLOAT_EQ(q.w, 0.5f);
  // This quaternion does not have length 1, so getting 0.5 and 0.5 back also shows that neither
  // direction normalizes it.
  EXPECT_EQ(platform::reflect::Codec<glm::quat>::ToJson(q), Json::parse(R"({"x": 0, "y": 0, "z": 0.5, "w": 0.5})"));
}

}  // namespace
