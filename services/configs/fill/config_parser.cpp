#include "services/configs/fill/config_parser.h"

#include "platform/json/json_text.h"

namespace Cadmora::Configs {

namespace {

// Texts put line breaks into string values ("<NEWLINE>" becomes a raw "\r\n").
// Strict JSON refuses raw control characters inside strings; the configuration
// texts were written for a lenient reader, so they are escaped before parsing.
std::string EscapeControlCharactersInStrings(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString && !escaped && static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
      continue;
    }
    out += c;
    if (escaped) {
      escaped = false;
    } else if (inString && c == '\\') {
      escaped = true;
    } else if (c == '"') {
      inString = !inString;
    }
  }
  return out;
}

}  // namespace

platform::reflect::Json Parser::ParseDocument(const std::string& text) const {
  // A null member means "not given": dropping it lets the member keep its default,
  // as an absent member does. Nulls inside arrays are values and stay.
  auto json = platform::json::ParseJsonText(EscapeControlCharactersInStrings(text));
  platform::json::DropNullMembers(json);
  return json;
}

}  // namespace Cadmora::Configs
