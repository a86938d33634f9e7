/*
 * Fills an object in two Reflect passes over the same JSON, plain fields first and references
 * second, so a reference that fails to load leaves the fields already changed.
 */
#include "platform/reflect/asset_fields.h"

#include "platform/core/resources.h"
#include "platform/reflect/json_io.h"
#include "platform/reflect/ref_reader.h"

namespace platform::reflect {

void ReadAssetFields(const Json& json, Reflectable& object, const std::string& source) {
  if (!json.is_object()) throw TemplateError(source + ": expected an object, got " + json.type_name());
  auto members = [&json](std::string_view name) { return JsonFieldReader::Member(json, name); };
  try {
    JsonFieldReader fields(members);
    object.Reflect(fields);
    RefReader refs(members, nullptr,
                   [](const std::string& path, std::type_index type) { return Resources::LoadAsset(path, type); });
    refs.context = source + ": ";
    object.Reflect(refs);
  } catch (const FieldError& e) {
    // Puts the source in front of a FieldError; an exception of another type passes through
    // unchanged.
    throw TemplateError(source + ": " + e.what());
  }
}

}  // namespace platform::reflect
