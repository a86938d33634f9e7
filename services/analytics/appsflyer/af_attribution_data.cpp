/*
 * Reads conversion data from JSON text into typed fields and prints them as one line. Parse
 * accepts only a JSON object, then fills each field through the reader for its type. The readers
 * share Member for the lookup and WrongType for a value they cannot use. A missing or null member
 * leaves an optional field empty, but the flag is false when missing and an error when null.
 */
#include "services/analytics/appsflyer/af_attribution_data.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/format.h"
#include "platform/json/json_text.h"

namespace Cadmora::Analytics {

namespace {

using Json = nlohmann::ordered_json;

// Folds only A to Z, byte by byte, so the result does not depend on the locale and other
// characters must match exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The member of that name, exactly, else ignoring case; null when absent.
const Json* Member(const Json& document, std::string_view name) {
  // The exact name wins wherever it stands: with both "TS" and "ts" present, asking for "ts" gives
  // the second. Without an exact match, the first in document order is taken. The pointer returned
  // points into the document and lives no longer than it.
  auto exact = document.find(std::string(name));
  if (exact != document.end()) return &*exact;
  for (auto it = document.begin(); it != document.end(); ++it)
    if (SameIgnoringAsciiCase(it.key(), name)) return &*it;
  return nullptr;
}

// Never returns, which is why the readers can end on this call without a return value.
[[noreturn]] void WrongType(std::string_view name, const Json& value) {
  throw std::invalid_argument("Conversion data member '" + std::string(name) + "' cannot be read from " + value.dump());
}

std::optional<std::string> ReadText(const Json& document, std::string_view name) {
  const Json* value = Member(document, name);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  // Written from the integer itself, not through a double, so a long id such as 12345678901234567
  // keeps all its digits.
  if (value->is_number_integer()) return value->dump();
  if (value->is_number_float()) return platform::ToText(value->get<double>());
  if (value->is_boolean()) return platform::ToText(value->get<bool>());
  // Arrays and objects end here.
  WrongType(name, *value);
}

// A number, from a JSON number or a text holding one; none for null or an empty text.
std::optional<double> ReadNumber(const Json& document, std::string_view name) {
  const Json* value = Member(document, name);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    double parsed = 0;
    const char* begin = text.data();
    // from_chars accepts no leading plus, so "+1.5" is read from the 1.
    if (*begin == '+') ++begin;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
    // The whole text must be used up: "1.5 USD" stops at the space and is refused.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
  }
  WrongType(name, *value);
}

std::optional<float> ReadFloat(const Json& document, std::string_view name) {
  auto number = ReadNumber(document, name);
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

std::optional<std::int64_t> ReadInt64(const Json& document, std::string_view name) {
  const Json* value = Member(document, name);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number_integer()) {
    // A value above INT64_MAX would turn negative in the conversion below, so it is refused first.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      WrongType(name, *value);
    return value->get<std::int64_t>();
  }
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    std::int64_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A text must be a plain integer: "12.0" stops at the dot and is refused, though the JSON
    // number 12.0 is accepted below.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
  }
  if (value->is_number_float()) {
    const double number = value->get<double>();
    // Only whole numbers pass: 1.7e9 gives 1700000000, 1.5 is refused. The bound lies just under
    // the int64 limit of about 9.22e18, beyond which the cast would be undefined.
    if (std::trunc(number) == number && std::abs(number) < 9.2e18) return static_cast<std::int64_t>(number);
  }
  WrongType(name, *value);
}

bool ReadFlag(const Json& document, std::string_view name) {
  const Json* value = Member(document, name);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  // Any integer but 0 is true. As text only "true" and "false" count, in any case, so "1" in
  // quotes is refused.
  if (value->is_number_integer()) return value->get<std::int64_t>() != 0;
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (SameIgnoringAsciiCase(text, "true")) return true;
    if (SameIgnoringAsciiCase(text, "false")) return false;
  }
  WrongType(name, *value);  // null included: the flag cannot be empty
}

std::optional<platform::json::UtcDateTime> ReadTime(const Json& document, std::string_view name) {
  const Json* value = Member(document, name);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    // Text that does not parse as a time falls through to the error instead of leaving the field
    // empty.
    if (auto parsed = platform::json::ParseIso8601(text)) return parsed;
  }
  WrongType(name, *value);
}

std::string TimeText(const std::optional<platform::json::UtcDateTime>& time) {
  if (!time) return {};
  using namespace std::chrono;
  // Rounds down, not towards zero, so the clock part stays non-negative before 1970 too: one
  // second before the epoch is 23:59:59 on 31 December 1969.
  const auto day = floor<days>(*time);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(*time - day)};
  // Month first, zero-padded, in UTC: 5 March 2024 at 14:07:09 gives "03/05/2024 14:07:09".
  return platform::Format("{0:D2}/{1:D2}/{2:D4} {3:D2}:{4:D2}:{5:D2}", static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()), static_cast<int>(date.year()), clock.hours().count(),
                          clock.minutes().count(), clock.seconds().count());
}

template <class T>
std::string Text(const std::optional<T>& value) {
  // An empty field and an empty text print alike.
  if (!value) return {};
  if constexpr (std::is_same_v<T, std::string>)
    return *value;
  else
    return platform::ToText(*value);
}

}  // namespace

AfAttributionData AfAttributionData::Parse(std::string_view json) {
  Json document;
  try {
    // Malformed text and too deep nesting arrive as different exceptions; both leave as
    // invalid_argument.
    document = platform::json::ParseJsonText(json);
  } catch (const Json::parse_error& e) {
    throw std::invalid_argument(std::string("Conversion data is not JSON: ") + e.what());
  } catch (const platform::json::JsonDepthError& e) {
    throw std::invalid_argument(std::string("Conversion data is not JSON: ") + e.what());
  }
  // Null would fail the object test as well; testing it first gives it a message of its own.
  if (document.is_null()) throw std::invalid_argument("Conversion data is null");
  if (!document.is_object()) throw std::invalid_argument("Conversion data is not an object: " + document.dump());

  AfAttributionData data;
  // The first unusable member throws out of Parse, so a caller never receives half-filled data.
  data.ClickTime = ReadTime(document, "click_time");
  data.InstallTime = ReadTime(document, "install_time");
  data.AfStatus = ReadText(document, "af_status");
  data.ClickId = ReadText(document, "click_id");
  data.CostCentsUsd = ReadFloat(document, "cost_cents_USD");
  data.IsFirstLaunch = ReadFlag(document, "is_first_launch");
  data.AfR = ReadText(document, "af_r");
  data.Campaign = ReadText(document, "campaign");
  data.CampaignID = ReadText(document, "campaign_id");
  data.MediaSource = ReadText(document, "media_source");
  data.Timestamp = ReadInt64(document, "ts");
  data.AfClickLookback = ReadText(document, "af_click_lookback");
  data.OrigCost = ReadFloat(document, "orig_cost");
  data.AdGroupID = ReadText(document, "adgroup_id");
  data.Adset = ReadText(document, "adset");
  data.AdsetID = ReadText(document, "adset_id");
  data.Cpi = ReadText(document, "af_cpi");
  data.AfChannel = ReadText(document, "af_channel");
  return data;
}

std::string AfAttributionData::ToString() const {
  // Arguments go in pairs, label then value, so a new field needs two more placeholders and two
  // arguments in the same position. CampaignID, AdGroupID, Adset, AdsetID, Cpi and AfChannel are
  // parsed but not printed.
  return platform::Format(
      "{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}, {12}: {13}, {14}: {15}, {16}: {17}, "
      "{18}: {19}, {20}: {21}, {22}: {23}",
      "ClickTime", TimeText(ClickTime), "InstallTime", TimeText(InstallTime), "AfStatus", Text(AfStatus), "ClickId",
      Text(ClickId), "CostCentsUsd", Text(CostCentsUsd), "IsFirstLaunch", platform::ToText(IsFirstLaunch), "AfR",
      Text(AfR), "Campaign", Text(Campaign), "MediaSource", Text(MediaSource), "Timestamp", Text(Timestamp),
      "AfClickLookback", Text(AfClickLookback), "OrigCost", Text(OrigCost));
}

}  // namespace Cadmora::Analytics
