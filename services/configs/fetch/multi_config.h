#pragma once
// The multi-configuration merge: every stored text whose key begins with a prefix
// is a JSON array, and the merge is one array of all their elements, in table order.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cadmora::Configs {

using ConfigPairs = std::vector<std::pair<std::string, std::string>>;

// Blank texts and empty arrays add nothing. A text that is not a JSON array is
// logged with its key and left out, so one malformed text cannot take the other
// arrays down with it. No match gives "[]".
std::string MergeMultiConfig(const ConfigPairs& table, std::string_view prefix);

}  // namespace Cadmora::Configs
