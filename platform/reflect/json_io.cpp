/*
 * Moves values between JSON objects and the fields an object lists in Reflect. Writing and reading
 * both run that same Reflect, with a reflector that collects members or one that looks them up by
 * field name, so both go by one list of names. The polymorphic pair adds a registered type name
 * beside the fields and, on reading, uses it to pick the factory before the ordinary field reading
 * runs.
 */
#include "platform/reflect/json_io.h"

#include <string>

#include "platform/reflect/codec_math.h"
#include "platform/reflect/codec_pointer.h"
#include "platform/reflect/type_registry.h"

namespace platform::reflect {

void JsonFieldWriter::OnField(std::string_view name, FieldHandle& field) {
  Json value;
  try {
    value = field.ToJson();
  } catch (const std::exception& e) {
    throw FieldError("field '" + std::string(name) + "': " + e.what());
  }
  if (!value.is_null()) out_[std::string(name)] = std::move(value);
}

const Json* JsonFieldReader::Member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

void JsonFieldReader::OnField(std::string_view name, FieldHandle& field) {
  const Json* value = lookup_(name);
  // null means "not given" rather than "reset": writers leave nulls out, and a
  // hand-edited null must not wipe a default the code relies on.
  if (!value || value->is_null()) return;
  // No catch here, unlike in the writer: the handles Field builds put the field's name in front of
  // reading errors themselves, but not of ToJson errors.
  field.FromJson(*value);
}

Json WriteReflected(Reflectable& object) {
  JsonFieldWriter writer;
  object.Reflect(writer);
  return writer.Take();
}

// Reflect drives the reading, so JSON members that no field asks for pass without an error.
// ReadPolymorphic counts on this when it hands over an object that still holds its type name.
void ReadReflected(const Json& json, Reflectable& object) {
  if (!json.is_object()) throw FieldError(std::string("expected an object, got ") + json.type_name());
  JsonFieldReader reader([&json](std::string_view name) { return JsonFieldReader::Member(json, name); });
  object.Reflect(reader);
}

namespace detail {

Json WritePolymorphic(Reflectable& value) {
  const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(value)));
  if (!info)
    throw std::runtime_error("type " + TypeDisplayName(typeid(value)) +
                             " is not registered, so its name cannot be written");
  Json out = Json::object();
  out[kTypeMember] = info->name;
  Json fields = WriteReflected(value);  // named: items() of a temporary would dangle
  for (auto& [key, member] : fields.items()) out[key] = std::move(member);
  return out;
}

std::shared_ptr<Reflectable> ReadPolymorphic(const Json& j, std::type_index base,
                                             std::shared_ptr<Reflectable> (*fallback)()) {
  if (!j.is_object()) throw CodecMismatch("an object", j);
  std::shared_ptr<Reflectable> created;
  if (auto it = j.find(kTypeMember); it != j.end()) {
    if (!it->is_string())
      throw std::runtime_error(std::string("\"$type\" must be a type name, got ") + it->type_name());
    auto& registry = TypeRegistry::Instance();
    const std::string name = it->get<std::string>();
    const TypeInfo* info = registry.Find(name);
    if (!info) throw std::runtime_error("unknown type '" + name + "'");
    // Checked before the factory runs, so no object of an unrelated type is constructed.
    if (!registry.IsA(info->type, base))
      throw std::runtime_error("type '" + name + "' is not a " + TypeDisplayName(base));
    if (!info->factory) throw std::runtime_error("type '" + name + "' cannot be created (abstract)");
    created = info->factory();
  } else {
    created = fallback();
    if (!created)
      throw std::runtime_error("no \"$type\" given and " + TypeDisplayName(base) + " cannot be created itself");
  }
  // Fields the JSON leaves out keep the values the new object was created with.
  ReadReflected(j, *created);
  return created;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Each pair of digits is one channel scaled to 0..1: in "#FF8000" the second pair gives 8 * 16 + 0
// = 128, stored as 128 / 255, about 0.502. With 7 characters the loop ends after three pairs and
// alpha stays 1; with 9 the fourth pair replaces it. A bad digit returns false after earlier
// channels were written, so rgba is meaningful only on true.
bool ParseHexColor(const std::string& text, float (&rgba)[4]) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  rgba[3] = 1.0f;
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]);
    int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    rgba[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return true;
}

}  // namespace detail

}  // namespace platform::reflect
