#pragma once
// A record's members as JSON: each reflected field under its name, nulls left
// out, no type tags. Reading keeps the constructor's value for a missing (or
// null) member, ignores members the record does not know, and throws when a
// value does not fit its field's type.
#include <nlohmann/json.hpp>

#include "platform/reflect/reflectable.h"

namespace Cadmora::Saves::Parsers {

using Json = nlohmann::ordered_json;

Json WriteRecord(platform::reflect::Reflectable& record);
void ReadRecord(const Json& json, platform::reflect::Reflectable& record);
// Removes null members of objects, at every depth (array elements keep their places).
void RemoveNullMembers(Json& json);

}  // namespace Cadmora::Saves::Parsers
