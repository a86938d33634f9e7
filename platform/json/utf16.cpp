/*
 * Converts text between UTF-8 and little-endian UTF-16 bytes, checking it fully on the way. Each
 * direction decodes one code point at a time, validates it and writes it through PutUnit or
 * PutUtf8. Code points from U+10000 up take a surrogate pair in UTF-16 and four bytes in UTF-8.
 * The first malformed sequence throws Utf16Error, so no partial result is returned;
 * TryDecodeUtf16Le turns that into an empty optional.
 */
#include "platform/json/utf16.h"

namespace platform::json {
namespace {

[[noreturn]] void Fail(const char* what, std::size_t offset) {
  throw Utf16Error(std::string(what) + " at byte " + std::to_string(offset));
}

// Low byte first: the unit 0x20AC is stored as AC 20.
void PutUnit(std::vector<std::uint8_t>& out, std::uint32_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// Expects a valid code point and does not check it; the decoder has already paired or refused
// surrogates.
void PutUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeUtf16Le(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  // Enough for any input: an ASCII byte becomes two bytes, and longer sequences need no more than
  // two per input byte.
  out.reserve(utf8.size() * 2);
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<std::uint8_t>(utf8[i]);
    std::uint32_t cp;
    int length;
    std::uint32_t minimum;
    // The lead byte gives the sequence length and the first bits of the code point. minimum is the
    // smallest code point that needs that length.
    if (lead < 0x80) {
      cp = lead;
      length = 1;
      minimum = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      length = 2;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      length = 3;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      length = 4;
      minimum = 0x10000;
    } else {
      Fail("Invalid UTF-8 lead byte", i);
    }
    // Must come before the loop below, which reads the continuation bytes without a bounds check.
    if (i + static_cast<std::size_t>(length) > utf8.size()) Fail("Truncated UTF-8 sequence", i);
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) Fail("Invalid UTF-8 continuation byte", i + static_cast<std::size_t>(k));
      cp = (cp << 6) | (next & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so this second spelling of
    // NUL is refused.
    if (cp < minimum) Fail("Overlong UTF-8 sequence", i);
    if (cp >= 0xD800 && cp <= 0xDFFF) Fail("UTF-8 encodes a surrogate code point", i);
    if (cp > 0x10FFFF) Fail("UTF-8 code point beyond U+10FFFF", i);
    if (cp < 0x10000) {
      PutUnit(out, cp);
    } else {
      // U+1F600 leaves 0xF600 here; its upper ten bits give D83D and its lower ten DE00.
      cp -= 0x10000;
      PutUnit(out, 0xD800 | (cp >> 10));
      PutUnit(out, 0xDC00 | (cp & 0x3FF));
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string DecodeUtf16Le(std::span<const std::uint8_t> bytes) {
  // An even size also means that an offset below the size has its second byte, which unitAt
  // depends on.
  if (bytes.size() % 2 != 0) Fail("Odd number of bytes in UTF-16 text", bytes.size() - 1);
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset] | (bytes[offset + 1] << 8));
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 2 >= bytes.size()) Fail("High surrogate at the end of UTF-16 text", i);
      std::uint32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) Fail("High surrogate without a low surrogate", i);
      PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      // Skips the low surrogate, on top of the loop's own step.
      i += 2;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      Fail("Low surrogate without a high surrogate", i);
    } else {
      PutUtf8(out, unit);
    }
  }
  return out;
}

std::optional<std::string> TryDecodeUtf16Le(std::span<const std::uint8_t> bytes) {
  try {
    return DecodeUtf16Le(bytes);
  } catch (const Utf16Error&) {
    return std::nullopt;
  }
}

}  // namespace platform::json
