#pragma once
// Reads a settings asset (or any reflected object kept in its own file): fields
// from the members of `json`, references only to assets ({"$asset": path}), since
// such a file has no objects of its own. Errors throw TemplateError naming `source`.
#include <string>

#include "platform/reflect/codec.h"
#include "platform/reflect/template_error.h"

namespace platform::reflect {

void ReadAssetFields(const Json& json, Reflectable& object, const std::string& source);

}  // namespace platform::reflect
