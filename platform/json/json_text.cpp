/*
 * Parses JSON text into an ordered document under a nesting limit, and strips null members from
 * finished documents. ParseJsonText lets the library's parser drive BoundedBuilder, whose
 * callbacks place each value in the innermost open container, kept on a stack of frames. When a
 * container would go past the limit, the builder sets a flag and stops the parse; ParseJsonText
 * then scans the text again to name the offset in its error. DropNullMembers is independent of the
 * parser and walks the document with its own stack.
 */
#include "platform/json/json_text.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::json {
namespace {

using Members = Json::object_t::Container;  // the vector under the ordered object

// Builds the document as nlohmann's own DOM reader does, with the two bounds.
class BoundedBuilder {
 public:
  BoundedBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool value) { return Value(value); }
  bool number_integer(Json::number_integer_t value) { return Value(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Value(value); }
  bool string(std::string& value) { return Value(std::move(value)); }
  bool binary(Json::binary_t& value) { return Value(std::move(value)); }

  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // The parser calls this before each member's value. A null placeholder is added, and pending_
  // points to it until the value arrives. For {"a":1,"b":2,"a":3} the second "a" finds index 0, so
  // the result is a = 3, then b = 2.
  bool key(std::string& name) {
    Frame& frame = frames_.back();
    auto& members = static_cast<Members&>(*frame.container->get_ptr<Json::object_t*>());
    auto [at, fresh] = frame.keys.try_emplace(name, members.size());
    if (fresh) {
      members.emplace_back(std::move(name), Json());
      pending_ = &members.back().second;
    } else {
      pending_ = &members[at->second].second;
    }
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    // The template parameter keeps the exception's own type, so the throw does not slice it down
    // to a base class.
    throw error;
  }

  bool tooDeep() const { return tooDeep_; }

 private:
  struct Frame {
    // Points into the parent's storage. That holds because a parent gains no elements while one of
    // its children is open.
    Json* container;
    std::unordered_map<std::string, std::size_t> keys;  // objects only: name -> index
  };

  template <class V>
  Json* Place(V&& value) {
    // With no open container the value is the root itself; otherwise it is appended to the array
    // or stored in the member chosen by the last key.
    if (frames_.empty()) {
      root_ = Json(std::forward<V>(value));
      return &root_;
    }
    Json* container = frames_.back().container;
    if (container->is_array()) {
      auto& items = *container->get_ptr<Json::array_t*>();
      items.emplace_back(std::forward<V>(value));
      return &items.back();
    }
    *pending_ = Json(std::forward<V>(value));
    return pending_;
  }
  template <class V>
  bool Value(V&& value) {
    Place(std::forward<V>(value));
    return true;
  }
  bool Open(Json::value_t type) {
    // Checked before the container is placed. With a limit of 2, "[[[" opens two frames and the
    // third bracket stops the parse.
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      tooDeep_ = true;
      return false;  // stops the parse; the caller reports it
    }
    frames_.push_back(Frame{Place(type), {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  Json& root_;
  int maxDepth_;
  std::vector<Frame> frames_;
  Json* pending_ = nullptr;  // the member named by the last key
  bool tooDeep_ = false;
};

// Where the first container past the limit opens, for the message. Strings are
// skipped so brackets inside them do not count.
std::size_t FirstTooDeep(std::string_view text, int maxDepth) {
  // The depth is counted as in the builder: for "[[[" and a limit of 2, the third bracket brings
  // it to 3 and offset 2 is returned.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

Json ParseJsonText(std::string_view text, int maxDepth) {
  Json root;
  BoundedBuilder builder(root, maxDepth);
  Json::sax_parse(text.begin(), text.end(), &builder);
  // The flag has to be tested before root is returned, since a stopped parse leaves a partly built
  // document and throws nothing itself.
  if (builder.tooDeep())
    throw JsonDepthError("JSON nested deeper than " + std::to_string(maxDepth) + " levels at byte " +
                         std::to_string(FirstTooDeep(text, maxDepth)));
  return root;
}

void DropNullMembers(Json& document) {
  std::vector<Json*> pending{&document};
  while (!pending.empty()) {
    Json* value = pending.back();
    pending.pop_back();
    if (value->is_object()) {
      auto& members = static_cast<Members&>(*value->get_ptr<Json::object_t*>());
      bool anyNull = false;
      // Objects without nulls are left alone and not rebuilt.
      for (const auto& member : members) anyNull = anyNull || member.second.is_null();
      if (anyNull) {
        Json::object_t kept;
        auto& keptMembers = static_cast<Members&>(kept);
        keptMembers.reserve(members.size());
        // Names are copied because the library's ordered object holds its keys as const; the
        // values are moved, so whole subtrees change place cheaply.
        for (auto& member : members)
          if (!member.second.is_null()) keptMembers.emplace_back(member.first, std::move(member.second));
        *value->get_ptr<Json::object_t*>() = std::move(kept);
      }
      // Children are queued after the object has been compacted, because pointers taken earlier
      // would refer to the replaced storage.
      for (auto& member : *value)
        if (member.is_structured()) pending.push_back(&member);
    } else if (value->is_array()) {
      for (auto& item : *value)
        if (item.is_structured()) pending.push_back(&item);
    }
  }
}

}  // namespace platform::json
