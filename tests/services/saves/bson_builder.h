/*
 * Appends typed elements to a growing body; Build then frames that body with a length prefix and a
 * closing zero. An element is its type byte, its zero-terminated name and its value, in the order
 * of the calls, which chain. Nested documents and arrays go through the same Build and are
 * embedded whole.
 */
#pragma once
// Spells expected BSON bytes element by element, so a test states the exact
// plaintext of a save.
#include <cstring>
#include <string>

#include "platform/crypto/bytes.h"

namespace Cadmora::Saves::Testing {

class BsonBuilder {
 public:
  BsonBuilder& Int32(const std::string& key, int32_t v) { return Key(0x10, key).Raw(v); }
  BsonBuilder& Double(const std::string& key, double v) { return Key(0x01, key).Raw(v); }
  BsonBuilder& Date(const std::string& key, int64_t ms) { return Key(0x09, key).Raw(ms); }
  BsonBuilder& Bool(const std::string& key, bool v) {
    Key(0x08, key);
    body_.push_back(v ? 1 : 0);
    return *this;
  }
  BsonBuilder& String(const std::string& key, const std::string& v) {
    // The stored length counts the closing zero: "fire" writes 5.
    Key(0x02, key).Raw(static_cast<int32_t>(v.size() + 1));
    body_.insert(body_.end(), v.begin(), v.end());
    body_.push_back(0);
    return *this;
  }
  BsonBuilder& Document(const std::string& key, const BsonBuilder& inner) { return Nested(0x03, key, inner); }
  // BSON arrays are documents keyed by index, so the caller must name the elements "0", "1" and so
  // on.
  BsonBuilder& Array(const std::string& key, const BsonBuilder& inner) { return Nested(0x04, key, inner); }

  platform::crypto::Bytes Build() const {
    platform::crypto::Bytes out;
    // The length includes its own 4 bytes and the final zero, so an empty body gives 5.
    auto length = static_cast<int32_t>(body_.size() + 5);
    uint8_t raw[4];
    std::memcpy(raw, &length, 4);
    out.insert(out.end(), raw, raw + 4);
    out.insert(out.end(), body_.begin(), body_.end());
    out.push_back(0);
    return out;
  }

 private:
  BsonBuilder& Key(uint8_t type, const std::string& key) {
    body_.push_back(type);
    body_.insert(body_.end(), key.begin(), key.end());
    body_.push_back(0);
    return *this;
  }
  template <class T>
  BsonBuilder& Raw(T v) {
    // Bytes are copied in the machine's own order, which matches BSON on little-endian hosts; the
    // width comes from T.
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    body_.insert(body_.end(), raw, raw + sizeof(T));
    return *this;
  }
  BsonBuilder& Nested(uint8_t type, const std::string& key, const BsonBuilder& inner) {
    Key(type, key);
    auto bytes = inner.Build();
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  platform::crypto::Bytes body_;
};

}  // namespace Cadmora::Saves::Testing
