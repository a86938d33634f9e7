/*
 * Turns ordered JSON into BSON bytes and back. ToBson runs a Writer that appends to one buffer and
 * recurses through Document and Element, filling in each document's length once its content is
 * written. FromBson runs a Reader that moves a single cursor, pos_, over the input while Document
 * and Value call each other, checking each declared length against the bytes consumed. Both sides
 * share the type tags and the depth limit, and both report bad data by throwing BsonError.
 */
#include "platform/json/bson.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/json/date_time.h"

namespace platform::json {
namespace {

// Both Raw templates copy a number's host bytes unchanged, and BSON stores numbers little-endian,
// so another byte order would give wrong files without any error.
static_assert(std::endian::native == std::endian::little, "the BSON codec assumes a little-endian host");

// Deep enough for any save; a hostile file cannot overflow the stack.
constexpr int kMaxDepth = 64;

enum : std::uint8_t {
  kDouble = 0x01,
  kString = 0x02,
  kDocument = 0x03,
  kArray = 0x04,
  kBoolean = 0x08,
  kDateTime = 0x09,
  kNull = 0x0A,
  kInt32 = 0x10,
  kInt64 = 0x12,
};

// Positions in the buffer are kept as offsets, not pointers, because out may reallocate as it
// grows.
class Writer {
 public:
  crypto::Bytes out;

  // The root has depth 0 and each nested object or array adds one, so depth 64 is still written
  // and 65 throws. An empty object gives four length bytes and the terminator: 05 00 00 00 00.
  void Document(const Json& value, int depth) {
    if (depth > kMaxDepth) throw BsonError("BSON: document nested too deeply");
    size_t start = Reserve();
    if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.value().is_null()) continue;  // nulls are never written
        Element(it.key(), it.value(), depth);
      }
    } else {
      size_t index = 0;
      for (const auto& item : value) Element(std::to_string(index++), item, depth);
    }
    // The terminator goes in before the length is patched, because a document's length counts it.
    out.push_back(0);
    PatchLength(start);
  }

 private:
  // The length comes first in the format but is known last, so four bytes are held here and the
  // offset returned lets PatchLength find them, also when inner documents were written in between.
  size_t Reserve() {
    size_t start = out.size();
    out.resize(start + 4);
    return start;
  }
  // The length runs from the first of its own four bytes up to the current end of the buffer.
  void PatchLength(size_t start) {
    size_t length = out.size() - start;
    if (length > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
      throw BsonError("BSON: document too large");
    auto value = static_cast<std::int32_t>(length);
    std::memcpy(out.data() + start, &value, 4);
  }
  template <class T>
  void Raw(T value) {
    size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
  }
  // A name is stored without a length and ends at its first zero byte. A NUL inside it would cut
  // the name short and make the reader take the rest of it for the value.
  void Key(std::uint8_t type, const std::string& key) {
    if (key.find('\0') != std::string::npos) throw BsonError("BSON: a member name holds a NUL character");
    out.push_back(type);
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(0);
  }

  void Element(const std::string& key, const Json& value, int depth) {
    switch (value.type()) {
      case Json::value_t::object:
        // This test must come before the plain object case, or a date would be written as an
        // embedded document with a number in it. The root does not pass through here, so it is
        // written as a document whatever it holds.
        if (IsDateTime(value)) {
          Key(kDateTime, key);
          Raw<std::int64_t>(value.at(kDateMember).get<std::int64_t>());
        } else {
          Key(kDocument, key);
          Document(value, depth + 1);
        }
        break;
      case Json::value_t::array:
        Key(kArray, key);
        Document(value, depth + 1);
        break;
      case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        Key(kString, key);
        // The stored length includes the terminating zero, so a text of exactly the int32 maximum
        // would already overflow it; hence >= and not >.
        if (text.size() >= static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
          throw BsonError("BSON: string too large");
        // "hi" is stored with length 3, followed by h, i and a zero byte.
        Raw<std::int32_t>(static_cast<std::int32_t>(text.size() + 1));
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
        break;
      }
      case Json::value_t::boolean:
        Key(kBoolean, key);
        out.push_back(value.get<bool>() ? 1 : 0);
        break;
      case Json::value_t::number_integer: {
        auto v = value.get<std::int64_t>();
        // The value picks the width, not the type it had when read: 2147483647 is written as int32
        // and 2147483648 as int64.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
          Key(kInt32, key);
          Raw<std::int32_t>(static_cast<std::int32_t>(v));
        } else {
          Key(kInt64, key);
          Raw<std::int64_t>(v);
        }
        break;
      }
      // The library's parser stores non-negative integers as unsigned, so ordinary counts arrive
      // here and must get the same tags as the signed case. BSON's int64 is signed, which is why
      // larger values are refused rather than wrapped.
      case Json::value_t::number_unsigned: {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
          Key(kInt32, key);
          Raw<std::int32_t>(static_cast<std::int32_t>(v));
        } else if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          Key(kInt64, key);
          Raw<std::int64_t>(static_cast<std::int64_t>(v));
        } else {
          throw BsonError("BSON: an unsigned integer above the int64 range");
        }
        break;
      }
      case Json::value_t::number_float:
        Key(kDouble, key);
        Raw<double>(value.get<double>());
        break;
      case Json::value_t::null:
        Key(kNull, key);  // only array elements reach here
        break;
      default: throw BsonError(std::string("BSON: cannot write a value of type ") + value.type_name());
    }
  }
};

// pos_ stays at or below the size of the input. Need relies on that for its subtraction, and the
// reads check their bounds before moving the cursor.
class Reader {
 public:
  explicit Reader(crypto::ByteView bytes) : bytes_(bytes) {}

  Json Root() {
    // One document is read, as the save reader reads one: the document's own length
    // says where it ends, and whatever follows it is not part of the save.
    return Document(false, 0);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw BsonError("BSON: " + what + " at offset " + std::to_string(pos_));
  }
  void Need(size_t count) const {
    // Comparing with what is left avoids the sum pos_ + count, which could wrap for a huge count.
    if (count > bytes_.size() - pos_) Fail("unexpected end of data");
  }
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T value;
    // Values lie at arbitrary offsets, so the bytes are copied out instead of being read through a
    // cast pointer that might be misaligned.
    std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }
  // Leaves the cursor just after the zero byte. The search is bounded by the whole input, not by
  // the enclosing document; a name that runs past its document is caught there by the check on
  // end.
  std::string CString() {
    size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != 0) ++pos_;
    if (pos_ >= bytes_.size()) Fail("unterminated member name");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + start), pos_ - start);
    ++pos_;
    return text;
  }

  // Reads one document from its length prefix to its terminator. Array elements are taken in the
  // order they appear, and their names are read but not used.
  Json Document(bool asArray, int depth) {
    if (depth > kMaxDepth) Fail("document nested too deeply");
    size_t start = pos_;
    auto length = Raw<std::int32_t>();
    // Five is the size of an empty document. The length is compared with what remains from start,
    // since the cursor has already moved past the prefix. This keeps end inside the input, so the
    // loop may read a type byte whenever pos_ is below end.
    if (length < 5 || static_cast<size_t>(length) > bytes_.size() - start) Fail("bad document length");
    size_t end = start + static_cast<size_t>(length);
    Json result = asArray ? Json::array() : Json::object();
    // The ordered object finds a key by scanning; a hash index keeps a document of
    // many members linear. A repeated name keeps its first place and its last value.
    std::unordered_map<std::string, size_t> index;
    auto* members = asArray ? nullptr : &static_cast<Json::object_t::Container&>(*result.get_ptr<Json::object_t*>());
    while (true) {
      if (pos_ >= end) Fail("document overruns its length");
      std::uint8_t type = bytes_[pos_++];
      if (type == 0) break;
      std::string key = CString();
      Json value = Value(type, depth);
      // A value may fit the input and still cross the end of its own document, taking bytes that
      // belong to the parent.
      if (pos_ > end) Fail("member overruns its document");
      if (asArray) {
        result.push_back(std::move(value));
      } else if (auto [at, fresh] = index.try_emplace(key, members->size()); fresh) {
        members->emplace_back(std::move(key), std::move(value));
      } else {
        (*members)[at->second].second = std::move(value);
      }
    }
    // A terminator met early would leave bytes inside the declared length unread, and the parent
    // would go on from the wrong place.
    if (pos_ != end) Fail("document length does not match its content");
    return result;
  }

  Json Value(std::uint8_t type, int depth) {
    switch (type) {
      case kDouble: return Raw<double>();
      case kString: {
        auto length = Raw<std::int32_t>();
        // The length counts the terminating zero, so an empty string has length 1, and zero would
        // make the subtraction below go negative.
        if (length < 1) Fail("bad string length");
        Need(static_cast<size_t>(length));
        if (bytes_[pos_ + static_cast<size_t>(length) - 1] != 0) Fail("unterminated string");
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(length) - 1);
        pos_ += static_cast<size_t>(length);
        return text;
      }
      case kDocument: return Document(false, depth + 1);
      case kArray: return Document(true, depth + 1);
      case kBoolean: {
        auto b = Raw<std::uint8_t>();
        if (b > 1) Fail("bad boolean");
        return b == 1;
      }
      case kDateTime: {
        // Kept as milliseconds: the clock's own range is narrower than BSON's, and a
        // date-time only becomes a clock value where a field asks for one.
        Json date = Json::object();
        date[kDateMember] = Raw<std::int64_t>();
        return date;
      }
      case kNull: return nullptr;
      case kInt32: return Raw<std::int32_t>();
      case kInt64: return Raw<std::int64_t>();
      default: {
        static const char* digits = "0123456789ABCDEF";
        std::string hex = {'0', 'x', digits[type >> 4], digits[type & 15]};
        --pos_;
        Fail("unsupported BSON type " + hex);
      }
    }
  }

  crypto::ByteView bytes_;
  size_t pos_ = 0;
};

}  // namespace

crypto::Bytes ToBson(const Json& document) {
  // Document treats whatever is not an object as a list of elements, so an array or a plain value
  // has to be stopped before it.
  if (!document.is_object()) throw BsonError("BSON: the root must be a document");
  Writer writer;
  writer.Document(document, 0);
  // out is a member, not a local variable, so without the move the whole buffer would be copied.
  return std::move(writer.out);
}

Json FromBson(crypto::ByteView bytes) { return Reader(bytes).Root(); }

}  // namespace platform::json
