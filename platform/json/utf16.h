#pragma once
// UTF-16 little-endian text without a byte-order mark, the form of the configuration
// cache file. Our strings are UTF-8.
//
// Malformed input is an error, never silently replaced: the decoder throws
// Utf16Error naming the byte offset (an odd byte count, a high surrogate without its
// low one, a low surrogate alone), and the encoder throws for invalid UTF-8 (bad
// lead or continuation bytes, overlong forms, encoded surrogates, code points past
// U+10FFFF). .NET would put U+FFFD in their place; we rejected that because a
// damaged cache then parses as valid JSON with wrong text, where an error lets the
// caller drop the cache and fetch again. TryDecodeUtf16Le is the non-throwing form.
//
// A leading U+FEFF is not a byte-order mark to us: it decodes as the character.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

class Utf16Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> EncodeUtf16Le(std::string_view utf8);
std::string DecodeUtf16Le(std::span<const std::uint8_t> bytes);
std::optional<std::string> TryDecodeUtf16Le(std::span<const std::uint8_t> bytes);

}  // namespace platform::json
