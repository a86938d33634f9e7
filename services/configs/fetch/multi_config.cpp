/*
 * Joins the JSON arrays stored under a key prefix by splicing their text, not by building a parsed
 * document. MergeMultiConfig trims each matching text, has it checked as an array and appends what
 * stands between its outer brackets, so elements keep their original spelling.
 */
#include "services/configs/fetch/multi_config.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace Cadmora::Configs {

namespace {

std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool IsJsonArray(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  // Brackets alone are not enough: "[1] x [2]" has them too.
  return nlohmann::json::accept(text);
}

}  // namespace

std::string MergeMultiConfig(const ConfigPairs& table, std::string_view prefix) {
  std::string merged = "[";
  bool first = true;
  for (const auto& [key, text] : table) {
    // The match is case-sensitive and a key shorter than the prefix fails it; an empty prefix
    // takes in the whole table.
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) continue;
    if (!IsJsonArray(trimmed)) {
      platform::Debug::LogError("Config " + key + " is not a JSON array and is left out of the multi config " +
                                std::string(prefix));
      continue;
    }
    const std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
    // "[]" would otherwise leave an empty element between two commas.
    if (Trim(inner).empty()) continue;
    if (!first) merged += ",";
    merged += inner;
    // Cleared only once something was appended, so skipped texts leave no stray comma: "[]",
    // "[1]", "[2,3]" give "[1,2,3]".
    first = false;
  }
  merged += "]";
  return merged;
}

}  // namespace Cadmora::Configs
