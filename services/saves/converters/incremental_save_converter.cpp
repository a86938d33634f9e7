/*
 * Decides from the header's version whether a conversion step applies, and stamps the goal version
 * before the step's own work runs. Callers ask CanConvert first and then call Convert, which does
 * not check again.
 */
#include "services/saves/converters/incremental_save_converter.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/saves/data/serialization.h"

namespace Cadmora::Saves::Converters {
namespace {

// No result means there is no version to judge, so no step applies; a version that is present but
// not an integer throws instead.
std::optional<int> HeaderVersion(const Json& document) {
  if (!document.is_object()) return std::nullopt;
  auto header = document.find("header");
  if (header == document.end() || !header->is_object()) return std::nullopt;
  auto version = header->find("serializationVersion");
  if (version == header->end()) return std::nullopt;
  if (version->is_number_integer() || version->is_number_unsigned()) return version->get<int>();
  if (version->is_string()) {
    const auto& text = version->get_ref<const std::string&>();
    int v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed: "12" gives 12, but "12a" stops at the letter and falls
    // through to the throw.
    if (error == std::errc() && end == text.data() + text.size()) return v;
  }
  throw std::runtime_error("the save header's serializationVersion is not an integer");
}

}  // namespace

bool IncrementalSaveConverter::CanConvert(const Json& document) const {
  auto version = HeaderVersion(document);
  return version && CanConvertFromVersion(*version);
}

void IncrementalSaveConverter::Convert(Json& document) {
  // Stamped before ConvertInternal so that a step which keeps the header keeps the new version,
  // and a step which clears the document clears this too.
  document["header"]["serializationVersion"] = std::to_string(GoalVersion());
  ConvertInternal(document);
}

bool SaveFromNewVersionConverter::CanConvertFromVersion(int version) const {
  return version > Data::Serialization::CurrentVersion();
}

// One above current, so the save still counts as newer: with current version 5, a save of version
// 9 is restamped 6.
int SaveFromNewVersionConverter::GoalVersion() const { return Data::Serialization::CurrentVersion() + 1; }

void SaveFromNewVersionConverter::ConvertInternal(Json& document) {
  // The header is copied out first because the next line discards the whole document.
  Json header = document["header"];
  document = Json::object();
  document["header"] = std::move(header);
}

}  // namespace Cadmora::Saves::Converters
