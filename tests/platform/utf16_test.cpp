/*
 * Pins down the conversion between UTF-8 strings and UTF-16 little-endian bytes in both
 * directions. Valid text must survive a round trip unchanged, while broken input on either side
 * raises Utf16Error instead of being replaced or skipped. The Try variant reports the same kind of
 * failure as an empty optional.
 */
#include "platform/json/utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::json::DecodeUtf16Le;
using platform::json::EncodeUtf16Le;
using platform::json::TryDecodeUtf16Le;
using platform::json::Utf16Error;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Utf16, EncodesLittleEndianWithoutAByteOrderMark) {
  EXPECT_EQ(EncodeUtf16Le("A{"), (Bytes{0x41, 0x00, 0x7B, 0x00}));
  // The low byte comes first, so U+20AC is stored as AC 20.
  EXPECT_EQ(EncodeUtf16Le("é€"), (Bytes{0xE9, 0x00, 0xAC, 0x20}));
  EXPECT_EQ(EncodeUtf16Le(""), Bytes{});
}

// Subtracting 0x10000 from 0x1F600 leaves 0xF600. Its upper ten bits, 0x3D, are added to D800 and
// its lower ten, 0x200, to DC00.
TEST(Utf16, ACharacterBeyondTheBasicPlaneIsASurrogatePair) {
  // U+1F600 -> D83D DE00
  EXPECT_EQ(EncodeUtf16Le("\xF0\x9F\x98\x80"), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
  EXPECT_EQ(DecodeUtf16Le(Bytes{0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80");
}

TEST(Utf16, RoundTrips) {
  // The list reaches the limits of the format: U+10FFFF, U+FFFF and an embedded nul, which needs
  // the explicit length 10 to stay in the string. The literal with the byte order mark is split
  // because the b of "bom" would otherwise be read as part of the hex escape.
  std::vector<std::string> texts{"",
                                 "{\"configs\":{\"levels_order\":\"1,2,3\"}}",
                                 "naïve — ok",
                                 "\xF0\x9F\x98\x80 and \xF4\x8F\xBF\xBF",
                                 std::string("nul\0inside", 10),
                                 "\xEF\xBB\xBF"
                                 "bom kept as a character",
                                 "\xEF\xBF\xBF"};
  for (const auto& text : texts) EXPECT_EQ(DecodeUtf16Le(EncodeUtf16Le(text)), text) << text;
}

TEST(Utf16, MalformedUtf16IsAnError) {
  EXPECT_THROW(DecodeUtf16Le(Bytes{0x41}), Utf16Error);                                // odd length
  EXPECT_THROW(DecodeUtf16Le(Bytes{0x3D, 0xD8}), Utf16Error);                          // high surrogate at the end
  EXPECT_THROW(DecodeUtf16Le(Bytes{0x3D, 0xD8, 0x41, 0x00}), Utf16Error);              // high then a plain unit
  EXPECT_THROW(DecodeUtf16Le(Bytes{0x00, 0xDE, 0x41, 0x00}), Utf16Error);              // low surrogate alone
  EXPECT_THROW(DecodeUtf16Le(Bytes{0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}), Utf16Error);  // two highs
  EXPECT_EQ(TryDecodeUtf16Le(Bytes{0x00, 0xDE}), std::nullopt);
  EXPECT_EQ(TryDecodeUtf16Le(Bytes{0x41, 0x00}), "A");
  try {
    // The first two bytes decode to A, so the offending unit starts at byte 2, counted from zero.
    DecodeUtf16Le(Bytes{0x41, 0x00, 0x00, 0xDC});
    FAIL();
  } catch (const Utf16Error& e) {
    EXPECT_STREQ(e.what(), "Low surrogate without a high surrogate at byte 2");
  }
}

TEST(Utf16, InvalidUtf8IsAnError) {
  EXPECT_THROW(EncodeUtf16Le("\xFF"), Utf16Error);              // not a lead byte
  EXPECT_THROW(EncodeUtf16Le("\xC3"), Utf16Error);              // truncated
  EXPECT_THROW(EncodeUtf16Le("\xC3\x41"), Utf16Error);          // bad continuation
  // These two bytes would spell 0x2F, which fits in one.
  EXPECT_THROW(EncodeUtf16Le("\xC0\xAF"), Utf16Error);          // overlong
  EXPECT_THROW(EncodeUtf16Le("\xED\xA0\x80"), Utf16Error);      // an encoded surrogate
  // This would be U+110000, one past the last code point.
  EXPECT_THROW(EncodeUtf16Le("\xF4\x90\x80\x80"), Utf16Error);  // past U+10FFFF
}

}  // namespace
