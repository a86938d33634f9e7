#pragma once
// Our own BSON codec over ordered JSON. The installed JSON library cannot read or
// write BSON UTC date-times, and its default object sorts members, so the save
// file's codec lives here.
//
// Writing (the data-format rules of the save file):
//   object               -> embedded document (0x03), members in their order
//   array                -> array (0x04), keys "0", "1", ...
//   {"$date": ms}        -> UTC date-time (0x09)
//   string               -> UTF-8 string (0x02)
//   integer in int32     -> int32 (0x10); any other integer -> int64 (0x12)
//   floating number      -> double (0x01), also when whole (100.0 stays a double)
//   bool                 -> boolean (0x08)
//   null member          -> left out; a null array element keeps its place as 0x0A
// Reading accepts exactly these types and null (0x0A); anything else, a length
// that does not add up, or a missing terminator is a BsonError.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/crypto/bytes.h"

namespace platform::json {

using Json = nlohmann::ordered_json;

class BsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The root must be an object. Binary, NaN-free or not, doubles are written as they are.
crypto::Bytes ToBson(const Json& document);

// Reads the one document at the start of `bytes`; bytes after its end are ignored.
Json FromBson(crypto::ByteView bytes);

}  // namespace platform::json
