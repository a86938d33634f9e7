#pragma once
// The one reader of JSON text that comes from outside the program: saves in their
// text form, the configuration cache, configuration texts, settings assets, scenes
// and templates. It is nlohmann's parser with two bounds a hostile file cannot pass:
//
// - Depth. Every container opened past kMaxJsonDepth stops the parse with
//   JsonDepthError. Parsing itself is iterative, but nearly everything done with a
//   document afterwards (copies, dumps, our own passes, the codecs) recurses once per
//   level, so a 20 KB file of brackets would otherwise overflow the stack later.
//   512 is far above anything authored (our deepest file is about a dozen levels).
// - Work per member. The library's ordered objects look a key up by scanning, so a
//   1 MB object of distinct keys takes tens of seconds to build; here each open
//   object keeps a hash index of its keys. A repeated key keeps its first place and
//   takes the last value, as the library does.
//
// Syntax errors are the library's own parse_error, unchanged, so callers that
// already report those need nothing new.
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::json {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 512;

class JsonDepthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict JSON (no comments, nothing after the value). Throws Json::parse_error or JsonDepthError.
Json ParseJsonText(std::string_view text, int maxDepth = kMaxJsonDepth);

// Removes the null members of objects at every depth (array elements keep their
// places). One pass over the document with its own stack, and each object is
// compacted at once rather than erased from member by member, which would shift
// the rest of the object for every null.
void DropNullMembers(Json& document);

}  // namespace platform::json
