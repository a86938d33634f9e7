/*
 * Checks the BSON writer against documents spelled out byte by byte, and the reader against round
 * trips, hand-made bytes and malformed input. The helpers append to a Bytes buffer; where the
 * length is not summed up beforehand, a zero is written first and patched once the size is known.
 * The last tests cover the date conversions shared by the $date form and ISO text.
 */
#include <chrono>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/bson.h"
#include "platform/json/date_time.h"

namespace platform::json {
namespace {

using crypto::Bytes;

// Little helpers to spell expected BSON byte by byte.
void Append(Bytes& out, std::initializer_list<int> bytes) {
  // Taking ints lets type codes, characters and zero terminators stand in one list without casts.
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}
void AppendText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
// Copies the value as it lies in memory, which matches BSON's little-endian order on a
// little-endian machine. Callers name T explicitly, since it decides how many bytes are written.
template <class T>
void AppendRaw(Bytes& out, T value) {
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  out.insert(out.end(), raw, raw + sizeof(T));
}

// An element is a type byte, the key with a closing zero, then the value. The expected bytes
// follow the order in which the members were added.
TEST(Bson, WritesEachTypeWithItsExactBytes) {
  Json doc = Json::object();
  doc["i"] = 7;
  doc["d"] = 100.0;  // whole, still a double
  doc["s"] = "ab";
  doc["b"] = true;
  doc["t"] = Json{{"$date", 1700000000123LL}};
  doc["n"] = nullptr;  // left out
  // Too large for 32 bits, so it is written as type 0x12 with eight bytes, while 7 above takes
  // type 0x10 with four.
  doc["l"] = 5000000000LL;

  Bytes expected;
  AppendRaw<int32_t>(expected, 0);  // patched below
  Append(expected, {0x10, 'i', 0});
  AppendRaw<int32_t>(expected, 7);
  Append(expected, {0x01, 'd', 0});
  AppendRaw<double>(expected, 100.0);
  Append(expected, {0x02, 's', 0});
  // A string's length counts its closing zero: two letters plus one.
  AppendRaw<int32_t>(expected, 3);
  AppendText(expected, "ab");
  // The first zero ends the string \"ab\"; then come the whole boolean element and the head of the
  // date, whose milliseconds follow as a 64-bit number.
  Append(expected, {0, 0x08, 'b', 0, 1, 0x09, 't', 0});
  AppendRaw<int64_t>(expected, 1700000000123LL);
  Append(expected, {0x12, 'l', 0});
  AppendRaw<int64_t>(expected, 5000000000LL);
  Append(expected, {0});
  // The document length includes its own four bytes and the final zero.
  auto length = static_cast<int32_t>(expected.size());
  std::memcpy(expected.data(), &length, 4);

  EXPECT_EQ(ToBson(doc), expected);
}

TEST(Bson, ArraysUseIndexKeysAndKeepNullElements) {
  Json doc = {{"a", Json::array({1, nullptr})}};
  Bytes expected;
  // Outer length 23: 4 for itself, 3 for type and key, 15 for the array and 1 terminator. The
  // array's 15 are 4 for its length, 7 for the int element, 3 for the null and 1 terminator.
  AppendRaw<int32_t>(expected, 4 + 1 + 2 + 4 + (1 + 2 + 4) + (1 + 2) + 1 + 1);
  Append(expected, {0x04, 'a', 0});
  AppendRaw<int32_t>(expected, 4 + (1 + 2 + 4) + (1 + 2) + 1);
  Append(expected, {0x10, '0', 0});
  AppendRaw<int32_t>(expected, 1);
  // A null has no value bytes: the first zero ends the key, the second the array, the third the
  // document. Dropping the null here, as is done for object members, would shift later indexes.
  Append(expected, {0x0A, '1', 0, 0, 0});
  EXPECT_EQ(ToBson(doc), expected);
}

TEST(Bson, RoundTripKeepsMemberOrderAndKinds) {
  Json doc = Json::object();
  doc["zeta"] = 1;
  doc["alpha"] = Json{{"inner", Json::array({1.5, "x", false, Json{{"$date", -5}}})}, {"empty", Json::object()}};
  doc["mid"] = Json::array();
  Json back = FromBson(ToBson(doc));
  // Comparing the text also compares the member order, and covers the empty object, the empty
  // array and a date before 1970.
  EXPECT_EQ(back.dump(), doc.dump());
  EXPECT_TRUE(back["alpha"]["inner"][0].is_number_float());
  EXPECT_TRUE(back["zeta"].is_number_integer());
  EXPECT_EQ(back.begin().key(), "zeta");
}

TEST(Bson, RejectsAnArrayRoot) { EXPECT_THROW(ToBson(Json::array({1})), BsonError); }

// The writer leaves null members out, so the bytes are made by hand; the reader must keep the
// member instead of dropping it.
TEST(Bson, ReadsNullMembers) {
  Bytes bytes;
  AppendRaw<int32_t>(bytes, 4 + 3 + 1);
  Append(bytes, {0x0A, 'n', 0, 0});
  Json back = FromBson(bytes);
  ASSERT_TRUE(back.contains("n"));
  EXPECT_TRUE(back["n"].is_null());
}

struct BadBson {
  // Serves both as the failure message and, with other characters replaced, as the test's name.
  const char* what;
  Bytes bytes;
};

class BsonRejects : public ::testing::TestWithParam<BadBson> {};

TEST_P(BsonRejects, MalformedInput) { EXPECT_THROW(FromBson(GetParam().bytes), BsonError) << GetParam().what; }

// From the missing terminator on, the stated length equals the number of bytes given, so the
// length check cannot hide the defect under test. The smallest valid document has 5 bytes, a
// length and a terminator, hence the case with 4.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BsonRejects,
    ::testing::Values(BadBson{"empty", {}}, BadBson{"short length", {5, 0, 0}},
                      BadBson{"length beyond data", {50, 0, 0, 0, 0}}, BadBson{"length below minimum", {4, 0, 0, 0, 0}},
                      BadBson{"missing terminator", {5, 0, 0, 0, 1}},
                      BadBson{"unsupported type (binary)", {12, 0, 0, 0, 0x05, 'b', 0, 0, 0, 0, 0, 0}},
                      BadBson{"string overrun", {13, 0, 0, 0, 0x02, 's', 0, 100, 0, 0, 0, 0, 0}},
                      BadBson{"unterminated key", {8, 0, 0, 0, 0x10, 'a', 'b', 'c'}},
                      BadBson{"int32 cut short", {9, 0, 0, 0, 0x10, 'a', 0, 1, 0}}),
    [](const auto& info) {
      // Google Test accepts only letters, digits and underscores here, so \"int32 cut short\"
      // becomes int32_cut_short. The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(Bson, ReadsTheOneDocumentAtTheStartAndIgnoresBytesAfterIt) {
  const Json doc = {{"a", 1}, {"b", Json::array({"x"})}};
  // The tails include a complete second document, which must be neither merged into the first nor
  // reported as an error.
  for (const Bytes& tail : {Bytes{}, Bytes{9}, Bytes{0, 0, 0, 0}, ToBson(Json{{"other", 2}})}) {
    Bytes bytes = ToBson(doc);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    EXPECT_EQ(FromBson(bytes).dump(), doc.dump()) << tail.size() << " bytes after";
  }
}

TEST(Bson, ARepeatedMemberNameKeepsItsFirstPlaceAndItsLastValue) {
  Bytes bytes;
  AppendRaw<int32_t>(bytes, 0);
  // A Json object cannot hold the same key twice, so ToBson could not produce this input.
  for (auto [name, value] : {std::pair{'a', 1}, {'b', 2}, {'a', 3}}) {
    Append(bytes, {0x10, name, 0});
    AppendRaw<int32_t>(bytes, value);
  }
  bytes.push_back(0);
  auto length = static_cast<int32_t>(bytes.size());
  std::memcpy(bytes.data(), &length, 4);
  EXPECT_EQ(FromBson(bytes).dump(), R"({"a":3,"b":2})");
}

TEST(Bson, RejectsHostileNesting) {
  // 100 documents, each holding only the next: consistent lengths, too deep.
  Bytes inner = {5, 0, 0, 0, 0};
  for (int i = 0; i < 100; ++i) {
    Bytes outer;
    // Each round adds 8 bytes: length, type, key with its zero, and terminator. The result is a
    // well-formed document of 5 + 100 * 8 = 805 bytes, leaving the depth as the only reason to
    // reject it.
    AppendRaw<int32_t>(outer, static_cast<int32_t>(4 + 3 + inner.size() + 1));
    Append(outer, {0x03, 'x', 0});
    outer.insert(outer.end(), inner.begin(), inner.end());
    outer.push_back(0);
    inner = std::move(outer);
  }
  EXPECT_THROW(FromBson(inner), BsonError);
}

TEST(DateTime, MillisecondFormAndIsoTextReadAlike) {
  auto fromIso = DateTimeFromJson("2023-11-14T22:13:20.123Z");
  EXPECT_EQ(ToUnixMilliseconds(fromIso), 1700000000123LL);
  EXPECT_EQ(DateTimeFromJson(Json{{"$date", 1700000000123LL}}), fromIso);
  // Two hours ahead of UTC, 00:13:20 on the 15th is 22:13:20 on the 14th, the same instant as
  // above.
  EXPECT_EQ(ToUnixMilliseconds(DateTimeFromJson("2023-11-15T00:13:20.123+02:00")), 1700000000123LL);
  EXPECT_EQ(FormatIso8601(fromIso), "2023-11-14T22:13:20.123Z");
}

TEST(DateTime, WritingTruncatesToWholeMilliseconds) {
  // 999 microseconds lie just below the next millisecond, so rounding to the nearest would give
  // 124 at the end instead of 123.
  auto time = FromUnixMilliseconds(1700000000123LL) + std::chrono::microseconds(999);
  EXPECT_EQ(DateTimeToJson(time)["$date"].get<int64_t>(), 1700000000123LL);
  EXPECT_EQ(TruncateToMilliseconds(time), FromUnixMilliseconds(1700000000123LL));
}

TEST(DateTime, RejectsWhatIsNoDateTime) {
  // Besides malformed text and wrong types, this covers an object with a member next to $date, and
  // two well-formed values, INT64_MAX and the year 9999, that are out of range.
  for (const Json& bad : {Json("yesterday"), Json("2023-13-01T00:00:00Z"), Json(5), Json{{"$date", "x"}},
                          Json{{"$date", 1}, {"other", 2}}, Json{{"$date", INT64_MAX}}, Json("9999-01-01T00:00:00Z")})
    EXPECT_THROW(DateTimeFromJson(bad), std::runtime_error) << bad.dump();
}

}  // namespace
}  // namespace platform::json
