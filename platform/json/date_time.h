#pragma once
// UTC date-times inside JSON documents. A document bound for BSON carries a
// date-time as {"$date": <milliseconds since 1970-01-01 00:00 UTC>}, the usual
// extended-JSON form, so the BSON codec can write it as a UTC date-time (0x09)
// rather than a number or a text. Text JSON may give the same member as an
// ISO-8601 string instead; both read back to the same instant.
//
// The file keeps whole milliseconds: anything finer is truncated (towards the
// past) on writing, so a time read back equals the written one floored to ms.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/reflect/codec.h"

namespace platform::json {

using Json = nlohmann::ordered_json;
using UtcDateTime = std::chrono::system_clock::time_point;

inline constexpr const char* kDateMember = "$date";

std::int64_t ToUnixMilliseconds(UtcDateTime time);
UtcDateTime FromUnixMilliseconds(std::int64_t milliseconds);
// The time floored to whole milliseconds: what a round trip through the file gives.
UtcDateTime TruncateToMilliseconds(UtcDateTime time);

// {"$date": ms}
Json DateTimeToJson(UtcDateTime time);
// True for an object with exactly one member "$date" holding an integer.
bool IsDateTime(const Json& value);
// Accepts {"$date": ms} and ISO-8601 text ("2024-05-01T10:20:30.123Z", an offset
// "+02:00" or none, meaning UTC). Throws std::runtime_error otherwise.
UtcDateTime DateTimeFromJson(const Json& value);

std::optional<UtcDateTime> ParseIso8601(std::string_view text);
// "2024-05-01T10:20:30.123Z" (always milliseconds, always UTC).
std::string FormatIso8601(UtcDateTime time);

}  // namespace platform::json

namespace platform::reflect {

// A reflected date-time field uses the document form above.
template <>
struct Codec<platform::json::UtcDateTime> {
  static Json ToJson(const platform::json::UtcDateTime& v) { return platform::json::DateTimeToJson(v); }
  static void FromJson(const Json& j, platform::json::UtcDateTime& v) { v = platform::json::DateTimeFromJson(j); }
};

}  // namespace platform::reflect
