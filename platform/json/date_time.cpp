/*
 * Converts UTC clock times to and from whole milliseconds, the {"$date": ms} JSON form and
 * ISO-8601 text. Reading from JSON tries the date object first and then hands strings to
 * ParseIso8601, which walks the text with one cursor through small helpers. Conversions to
 * milliseconds round down, so times before 1970 behave like later ones. The parser reports failure
 * with an empty result, while the JSON and millisecond readers throw std::runtime_error.
 */
#include "platform/json/date_time.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform::json {
namespace {

using std::chrono::milliseconds;

// Reads exactly count digits. The cursor and out change only on success, so a failed read leaves
// both as they were.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
  if (pos + count > text.size()) return false;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::int64_t ToUnixMilliseconds(UtcDateTime time) {
  // A plain cast would round towards zero: one nanosecond before 1970 must give -1 ms, not 0.
  return std::chrono::floor<milliseconds>(time.time_since_epoch()).count();
}

UtcDateTime FromUnixMilliseconds(std::int64_t ms) {
  // The clock counts nanoseconds in 64 bits: about 292 years either side of 1970.
  constexpr std::int64_t kLimit = std::chrono::duration_cast<milliseconds>(UtcDateTime::duration::max()).count() - 1;
  // The check comes before the conversion because scaling to the clock's finer unit would overflow
  // for values outside this range.
  if (ms > kLimit || ms < -kLimit) throw std::runtime_error("date-time out of range: " + std::to_string(ms) + " ms");
  return UtcDateTime(std::chrono::duration_cast<UtcDateTime::duration>(milliseconds(ms)));
}

UtcDateTime TruncateToMilliseconds(UtcDateTime time) { return FromUnixMilliseconds(ToUnixMilliseconds(time)); }

Json DateTimeToJson(UtcDateTime time) {
  Json out = Json::object();
  out[kDateMember] = ToUnixMilliseconds(time);
  return out;
}

// Both conditions matter: {"$date": 5, "x": 1} stays an ordinary object, and so does one whose
// $date holds text.
bool IsDateTime(const Json& value) {
  if (!value.is_object() || value.size() != 1) return false;
  auto it = value.find(kDateMember);
  return it != value.end() && (it->is_number_integer() || it->is_number_unsigned());
}

UtcDateTime DateTimeFromJson(const Json& value) {
  if (IsDateTime(value)) return FromUnixMilliseconds(value.at(kDateMember).get<std::int64_t>());
  if (value.is_string()) {
    if (auto parsed = ParseIso8601(value.get<std::string>())) return *parsed;
    throw std::runtime_error("not an ISO-8601 date-time: '" + value.get<std::string>() + "'");
  }
  throw std::runtime_error("expected a date-time, got " + std::string(value.type_name()));
}

// Each part moves pos forward, and the text is accepted only if pos ends exactly at its end.
// Failure at any step gives nullopt.
std::optional<UtcDateTime> ParseIso8601(std::string_view text) {
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
    return std::nullopt;
  // The time of day is optional, and a date alone means midnight. Once the separator is there,
  // hours, minutes and seconds are all required.
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
      return std::nullopt;
  } else {
    hour = minute = second = 0;
  }
  // Fractional seconds: any number of digits, kept to 100 ns like the system's own clock ticks.
  std::int64_t fractionTicks = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    size_t digits = 0;
    std::int64_t scale = 1000000;  // 100-ns ticks per tenth of a second
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      // The scale drops to zero after seven digits; later ones are still consumed but add nothing.
      // ".123" gives 1000000 + 200000 + 30000 = 1230000 ticks, which is 123 ms.
      if (scale > 0) {
        fractionTicks += (text[pos] - '0') * scale;
        scale /= 10;
      }
      ++pos;
      ++digits;
    }
    // A dot must be followed by at least one digit, so "10:20:30." is refused.
    if (digits == 0) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (pos < text.size()) {
    if (text[pos] == 'Z') {
      ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
      int sign = text[pos] == '-' ? -1 : 1;
      ++pos;
      int oh = 0, om = 0;
      if (!ReadDigits(text, pos, 2, oh)) return std::nullopt;
      // The colon is optional, so "+0200" reads the same as "+02:00".
      if (pos < text.size() && text[pos] == ':') ++pos;
      if (!ReadDigits(text, pos, 2, om)) return std::nullopt;
      offsetMinutes = sign * (oh * 60 + om);
    }
  }
  // Leftover characters make the whole text invalid instead of being ignored.
  if (pos != text.size()) return std::nullopt;

  using namespace std::chrono;
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // The clock's range (nanoseconds in 64 bits) ends in 1677 and 2262.
  if (year < 1678 || year > 2261) return std::nullopt;
  // ok() refuses days the month lacks, such as 30 February. A second of 60, the leap second, is
  // let through and rolls over into the next minute.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  // The offset says how far local time is ahead of UTC, so it is subtracted: 10:20 at +02:00
  // becomes 08:20 UTC.
  auto time = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - minutes(offsetMinutes);
  // The fraction moves time forward also before 1970: 23:59:59.5 on 1969-12-31 is -1 s plus 500
  // ms, or -500 ms.
  return time_point_cast<UtcDateTime::duration>(time) +
         duration_cast<UtcDateTime::duration>(duration<std::int64_t, std::ratio<1, 10000000>>(fractionTicks));
}

std::string FormatIso8601(UtcDateTime time) {
  using namespace std::chrono;
  // Rounding down twice keeps the time of day non-negative. For -1 ms the day is -1 and the rest
  // 86399999 ms, which prints as 1969-12-31T23:59:59.999Z.
  auto ms = floor<milliseconds>(time);
  auto days = floor<std::chrono::days>(ms);
  year_month_day date(days);
  hh_mm_ss clock(ms - days);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  return buffer;
}

}  // namespace platform::json
