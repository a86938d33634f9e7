/*
 * Builds detached object trees from template JSON in two passes. Build recursively creates the
 * objects, reads their fields and stores an Entry for each object, given transform and component;
 * ResolveReferences then reflects the same entries again, once the id table is full. Lookups in
 * both passes mark the JSON members that were asked for, so WarnUnknownMembers has to run last, or
 * reference members not yet looked up would be reported. Entries point into the document and at
 * the built objects, so both must stay alive until the loader is done.
 */
#include "platform/reflect/templates.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/json/json_text.h"
#include "platform/reflect/json_io.h"
#include "platform/reflect/ref_reader.h"
#include "platform/reflect/type_registry.h"

namespace platform::reflect {
namespace {

// Keys the loader handles itself. They are exempt from the unknown-field warning, and those beside
// a component's "type" are not offered to its fields.
const std::vector<std::string> kObjectKeys = {"name", "id", "transform", "components", "children"};
// "euler" is listed because BuildTransform applies it by hand after the reflected fields.
const std::vector<std::string> kTransformKeys = {"id", "euler"};
const std::vector<std::string> kComponentKeys = {"type", "id", "fields"};

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// One reflected thing of the document and where its members are: `primary` first,
// then `secondary` minus its structural keys (a component's base fields beside "type").
struct Entry {
  Reflectable* target = nullptr;
  std::string where;
  const Json* primary = nullptr;
  const Json* secondary = nullptr;
  const std::vector<std::string>* reserved = nullptr;
  std::set<std::string, std::less<>> used;

  // The returned function captures `this`, so call it only on an entry already at its final place
  // in the deque. A name found in both sources is taken from `primary`, so "enabled" inside
  // "fields" beats one beside "type". A component field called "id" is found only inside "fields",
  // since the outer "id" is reserved.
  JsonFieldReader::Lookup Lookup() {
    return [this](std::string_view name) -> const Json* {
      const Json* found = nullptr;
      if (primary) found = JsonFieldReader::Member(*primary, name);
      if (!found && secondary && !Contains(*reserved, name)) found = JsonFieldReader::Member(*secondary, name);
      if (found) used.emplace(name);
      return found;
    };
  }
};

class TreeLoader {
 public:
  explicit TreeLoader(const std::string& source) : source_(source) {}

  // Recursive once per "children" level, so the depth is bounded: a file cannot
  // pass the text reader's limit, and a document built in code is held to the same.
  std::shared_ptr<GameObject> Build(const Json& tree, const std::string& parentPath, int depth = 1) {
    // Roots are built at depth 1, so exactly kMaxJsonDepth levels are accepted and the next one
    // fails.
    if (depth > json::kMaxJsonDepth)
      Fail("object under '" + parentPath + "'",
           "children nested deeper than " + std::to_string(json::kMaxJsonDepth) + " levels");
    if (!tree.is_object())
      Fail("object under '" + parentPath + "'", std::string("expected an object tree, got ") + tree.type_name());
    std::string name = "GameObject";
    if (auto it = tree.find("name"); it != tree.end()) {
      if (!it->is_string()) Fail("object under '" + parentPath + "'", "\"name\" must be a text");
      name = it->get<std::string>();
    }
    // The path serves error messages and grows by one name per level: "Root", then "Root/Button".
    // An unnamed object appears in it as "GameObject".
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = "object '" + path + "'";

    auto go = GameObject::CreateDetached(name);
    Remember(tree, go, where);
    ReadFields(Add({go.get(), where, &tree, nullptr, &kObjectKeys, {}}));

    if (auto it = tree.find("transform"); it != tree.end()) BuildTransform(*it, *go, where);
    if (auto it = tree.find("components"); it != tree.end()) {
      if (!it->is_array()) Fail(where, "\"components\" must be a list");
      for (size_t i = 0; i < it->size(); ++i) BuildComponent((*it)[i], *go, where, i);
    }
    if (auto it = tree.find("children"); it != tree.end()) {
      if (!it->is_array()) Fail(where, "\"children\" must be a list");
      // A child's whole subtree is built before the child is attached, so its transform is read
      // while it still has no parent.
      for (auto& child : *it) Build(child, path, depth + 1)->transform()->SetParent(go->transform(), false);
    }
    return go;
  }

  // Second pass: every object exists, so references resolve in any direction.
  void ResolveReferences() {
    auto locals = [this](const std::string& id) -> std::shared_ptr<Object> {
      auto it = ids_.find(id);
      return it == ids_.end() ? nullptr : it->second;
    };
    auto assets = [](const std::string& path, std::type_index type) { return Resources::LoadAsset(path, type); };
    for (auto& entry : entries_) {
      RefReader reader(entry.Lookup(), locals, assets);
      reader.context = source_ + ": " + entry.where + ": ";
      try {
        entry.target->Reflect(reader);
      } catch (const FieldError& e) {
        // A FieldError does not know which object it came from; the source and place are added
        // here.
        Fail(entry.where, e.what());
      }
    }
  }

  // A misspelt field would otherwise silently keep its default.
  void WarnUnknownMembers() const {
    for (auto& entry : entries_) {
      auto check = [&](const Json* members, const std::vector<std::string>* reserved) {
        if (!members || !members->is_object()) return;
        for (auto& [key, value] : members->items())
          if (!entry.used.count(key) && !(reserved && Contains(*reserved, key)))
            Debug::LogWarning(source_ + ": " + entry.where + ": unknown field '" + key + "' ignored");
      };
      // For a component, `primary` is the "fields" object, where no key is structural, so a stray
      // "type" in there is reported unless a field used it. For objects and transforms `primary`
      // holds the structural keys, which must be excused.
      check(entry.primary, entry.secondary ? nullptr : entry.reserved);
      check(entry.secondary, entry.reserved);
    }
  }

 private:
  Entry& Add(Entry entry) {
    entries_.push_back(std::move(entry));
    return entries_.back();
  }

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw TemplateError(source_ + ": " + where + ": " + what);
  }

  // Ids are kept as text in one table for the whole document, so an object, a transform and a
  // component can never share one. A thing without an id is simply not entered.
  void Remember(const Json& members, const std::shared_ptr<Object>& object, const std::string& where) {
    auto it = members.find("id");
    if (it == members.end()) return;
    auto id = RefReader::IdText(*it);
    if (!id) Fail(where, "an id is an integer or a text, got " + it->dump());
    if (!ids_.emplace(*id, object).second) Fail(where, "duplicate id " + *id);
  }

  void ReadFields(Entry& entry) {
    JsonFieldReader reader(entry.Lookup());
    try {
      entry.target->Reflect(reader);
    } catch (const FieldError& e) {
      Fail(entry.where, e.what());
    }
  }

  // The object already has its transform, so this fills it in rather than creating one.
  void BuildTransform(const Json& members, GameObject& go, const std::string& objectWhere) {
    const std::string where = objectWhere + ", transform";
    if (!members.is_object()) Fail(where, std::string("expected an object, got ") + members.type_name());
    Transform* transform = go.transform();
    Remember(members, go.SharedComponent(transform), where);
    ReadFields(Add({transform, where, &members, nullptr, &kTransformKeys, {}}));
    if (auto it = members.find("euler"); it != members.end()) {
      // Angles are applied after the fields are read, so they would silently replace a given
      // rotation; giving both is therefore an error.
      if (members.contains("rotation")) Fail(where, "give \"rotation\" or \"euler\", not both");
      glm::vec3 degrees(0.0f);
      try {
        Codec<glm::vec3>::FromJson(*it, degrees);
      } catch (const std::exception& e) {
        Fail(where, std::string("field 'euler': ") + e.what());
      }
      transform->SetLocalEulerAngles(degrees);
    }
  }

  void BuildComponent(const Json& members, GameObject& go, const std::string& objectWhere, size_t index) {
    // The index identifies the component only until its type name is known: "component 2" becomes
    // "component 'Tap'".
    std::string where = objectWhere + ", component " + std::to_string(index);
    if (!members.is_object()) Fail(where, std::string("expected an object, got ") + members.type_name());
    auto type = members.find("type");
    if (type == members.end() || !type->is_string()) Fail(where, "a component needs its \"type\" name");
    const std::string typeName = type->get<std::string>();
    where = objectWhere + ", component '" + typeName + "'";

    auto made = std::dynamic_pointer_cast<Component>(TypeRegistry::Instance().Create(typeName));
    // Null covers an unknown name, a type without a factory and a type that is not a Component;
    // Find separates the first case for the message.
    if (!made) {
      const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
      Fail(where, !info ? "unknown component type '" + typeName + "'"
                        : "type '" + typeName + "' cannot be created as a component");
    }
    if (dynamic_cast<Transform*>(made.get())) Fail(where, "the transform is given by the object's \"transform\"");
    // Stays null when "fields" is absent; members beside "type" are still read through
    // `secondary`.
    const Json* fields = nullptr;
    if (auto it = members.find("fields"); it != members.end()) {
      if (!it->is_object()) Fail(where, "\"fields\" must be an object");
      fields = &*it;
    }
    made->SetName(go.name());
    go.AddComponentInstance(made);
    Remember(members, made, where);
    ReadFields(Add({made.get(), where, fields, &members, &kComponentKeys, {}}));
  }

  // A reference, so the caller's string must outlive the loader.
  const std::string& source_;
  std::unordered_map<std::string, std::shared_ptr<Object>> ids_;
  std::deque<Entry> entries_;  // a deque: lookups capture entries by address
};

}  // namespace

// The presence of "objects" alone decides the shape, and an empty list yields an empty result
// without an error. All roots share one loader and are built before any reference is resolved,
// which lets references cross between them.
std::vector<std::shared_ptr<GameObject>> LoadObjectTrees(const Json& document, const std::string& source) {
  TreeLoader loader(source);
  std::vector<std::shared_ptr<GameObject>> roots;
  if (document.is_object() && document.contains("objects")) {
    const Json& objects = document["objects"];
    if (!objects.is_array()) throw TemplateError(source + ": \"objects\" must be a list of object trees");
    for (auto& tree : objects) roots.push_back(loader.Build(tree, ""));
  } else if (document.is_object()) {
    roots.push_back(loader.Build(document, ""));
  } else {
    throw TemplateError(source + ": expected an object tree or {\"objects\": [...]}, got " + document.type_name());
  }
  loader.ResolveReferences();
  loader.WarnUnknownMembers();
  return roots;
}

std::shared_ptr<GameObject> LoadObjectTree(const Json& tree, const std::string& source) {
  if (tree.is_object() && tree.contains("objects"))
    throw TemplateError(source + ": expected one object tree, got a scene document");
  // With "objects" ruled out, LoadObjectTrees either throws or returns exactly one root, so
  // front() has an element.
  return LoadObjectTrees(tree, source).front();
}

}  // namespace platform::reflect
