#include "services/configs/fill/config_parser.h"

namespace Cadmora::Configs {

namespace {

// A null member means "not given": dropping it lets the member keep its default,
// as an absent member does. Nulls inside arrays are values and stay.
void DropNullMembers(platform::reflect::Json& json) {
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end();) {
      if (it->is_null()) {
        it = json.erase(it);
      } else {
        DropNullMembers(*it);
        ++it;
      }
    }
  } else if (json.is_array()) {
    for (auto& item : json) DropNullMembers(item);
  }
}

}  // namespace

platform::reflect::Json Parser::ParseDocument(const std::string& text) const {
  auto json = platform::reflect::Json::parse(text);
  DropNullMembers(json);
  return json;
}

}  // namespace Cadmora::Configs
