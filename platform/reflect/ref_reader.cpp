/*
 * Fills an object's reference members from JSON, once its plain values are in place. OnRef turns
 * each JSON item into an object through the local or asset lookup and offers it to the member's
 * handle, which checks the type. OnField looks only for references inside nested reflected values
 * and runs a further reader on each, with the same lookups. Malformed references and unknown ids
 * throw FieldError, while a missing asset is logged and leaves an empty slot.
 */
#include "platform/reflect/ref_reader.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace platform::reflect {
namespace {

FieldError FieldProblem(std::string_view field, const std::string& what) {
  return FieldError("field '" + std::string(field) + "': " + what);
}

std::string Describe(const Object& object) { return TypeDisplayName(typeid(object)) + " '" + object.name() + "'"; }

}  // namespace

RefReader::RefReader(JsonFieldReader::Lookup members, LocalLookup locals, AssetLookup assets)
    : members_(std::move(members)), locals_(std::move(locals)), assets_(std::move(assets)) {}

// The number 7 and the text "7" both give "7". An empty text, a fraction, a boolean or any other
// JSON gives no id, which Resolve reports as an error.
std::optional<std::string> RefReader::IdText(const Json& id) {
  if (id.is_number_integer() || id.is_number_unsigned()) return id.dump();
  if (id.is_string() && !id.get<std::string>().empty()) return id.get<std::string>();
  return std::nullopt;
}

// The object itself is tried first, so a member that wants a game object gets it. Otherwise the
// first component the handle accepts ends the search: a list also gains one entry per reference,
// not one per matching component. Destroyed components are skipped.
bool AddReference(RefHandle& handle, const std::shared_ptr<Object>& object) {
  if (handle.Add(object)) return true;
  if (auto* go = dynamic_cast<GameObject*>(object.get()))
    for (auto& component : go->components())
      if (!component->destroyed() && handle.Add(component)) return true;
  return false;
}

void RefReader::OnField(std::string_view name, FieldHandle& field) {
  // Leaves before the JSON copy below for field types that cannot hold reflected values.
  if (!field.HasNested()) return;
  const Json* value = members_(name);
  if (!value || value->is_null()) return;
  Json copy = *value;  // the walk hands out mutable parts; the document stays untouched
  // The field path reaches messages in two ways. Thrown errors gain one prefix per nesting level
  // in the catch below; logged missing assets never pass through it, so the nested reader carries
  // the path in its context.
  const std::string inner = context + "field '" + std::string(name) + "': ";
  try {
    field.VisitNested(copy, [&](Reflectable& nested, Json& json) {
      RefReader reader([&json](std::string_view n) { return JsonFieldReader::Member(json, n); }, locals_, assets_);
      reader.context = inner;
      nested.Reflect(reader);
    });
  } catch (const FieldError& e) {
    throw FieldProblem(name, e.what());
  }
}

void RefReader::OnRef(std::string_view name, RefHandle& handle) {
  const Json* value = members_(name);
  // Returns before Clear, so an absent or null member leaves the reference as it was.
  if (!value || value->is_null()) return;
  auto add = [&](const Json& item) {
    if (handle.Owning() && item.is_object() && item.contains(kRefMember))
      throw FieldProblem(name, "an object of the document is held by a Ref<T> member; this one owns what it holds");
    auto object = item.is_null() ? nullptr : Resolve(item, handle.type(), name);
    // Null comes from a null item or a missing asset. A list of three whose second asset is
    // missing still gets three slots, the middle one empty.
    if (!object) {
      // A list keeps the slot (positions matter to its owner); a single member stays empty.
      if (handle.IsList()) handle.Add(nullptr);
      return;
    }
    if (!AddReference(handle, object))
      throw FieldProblem(name, Describe(*object) + " is not a " + TypeDisplayName(handle.type()));
  };
  // Reading replaces the old contents instead of adding to them. An error thrown after this point
  // leaves the member empty or partly filled.
  handle.Clear();
  if (handle.IsList()) {
    if (!value->is_array())
      throw FieldProblem(name, std::string("expected a list of references, got ") + value->type_name());
    for (auto& item : *value) add(item);
  } else {
    if (value->is_array()) throw FieldProblem(name, "expected one reference, got a list");
    add(*value);
  }
}

std::shared_ptr<Object> RefReader::Resolve(const Json& value, std::type_index type, std::string_view field) {
  // Exactly one member is allowed, so an object with "$ref" and anything beside it is refused
  // instead of half understood.
  if (!value.is_object() || value.size() != 1)
    throw FieldProblem(field, "expected {\"$ref\": id} or {\"$asset\": path}, got " + value.dump());
  if (auto it = value.find(kRefMember); it != value.end()) {
    if (!locals_) throw FieldProblem(field, "no local objects to reference here");
    auto id = IdText(*it);
    if (!id) throw FieldProblem(field, "a reference id is an integer or a text, got " + it->dump());
    // Local objects are looked up without regard to type; AddReference checks it afterwards, since
    // a game object may stand for one of its components.
    auto object = locals_(*id);
    if (!object) throw FieldProblem(field, "unknown reference id " + *id);
    return object;
  }
  if (auto it = value.find(kAssetMember); it != value.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      throw FieldProblem(field, "an asset path is a text, got " + it->dump());
    const std::string path = it->get<std::string>();
    // Without an asset lookup every path counts as missing: it is logged and gives null.
    auto asset = assets_ ? assets_(path, type) : nullptr;
    if (!asset) Debug::LogError(context + "field '" + std::string(field) + "': missing asset '" + path + "'");
    return asset;
  }
  throw FieldProblem(field, "expected {\"$ref\": id} or {\"$asset\": path}, got " + value.dump());
}

}  // namespace platform::reflect
