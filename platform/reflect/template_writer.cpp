/*
 * Turns live object trees into template JSON in two phases held by one TreeWriter. Its constructor
 * walks all the roots, finds which objects are referenced and numbers them; Write then recurses
 * through the same trees and emits JSON with those numbers. The numbering must be complete before
 * the first Write, because a reference may point to an object that is written later. Members are
 * read through Reflect, with a separate Reflector for finding targets, listing names and producing
 * JSON.
 */
#include "platform/reflect/template_writer.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/reflect/json_io.h"
#include "platform/reflect/ref_reader.h"
#include "platform/reflect/type_registry.h"

namespace platform::reflect {
namespace {

// Every reflected thing of the trees, depth-first: object, transform, components.
void Collect(const GameObject& go, std::vector<Object*>& out) {
  // Reflect is not a const method, and it is called through these pointers later.
  out.push_back(const_cast<GameObject*>(&go));
  out.push_back(go.transform());
  // The transform is also among the components; listed twice, it would be renumbered and leave a
  // gap in the ids. Destroyed components are skipped here as in Write, so a reference to one gets
  // no id.
  for (auto& c : go.components())
    if (c.get() != go.transform() && !c->destroyed()) out.push_back(c.get());
  for (auto& child : go.transform()->children()) Collect(*child, out);
}

// Gathers the targets of references, nested ones included. Targets outside the trees land in the
// set too, but TreeWriter numbers only objects it collected itself.
class RefTargets final : public Reflector {
 public:
  std::unordered_set<const Object*> targets;

 protected:
  void OnField(std::string_view, FieldHandle& field) override {
    if (!field.HasNested()) return;
    // The walk pairs nested values with their JSON form, so one is made to walk along.
    Json json;
    try {
      json = field.ToJson();
    } catch (const std::exception&) {
      return;  // the writer meets the same value and reports it with its field
    }
    field.VisitNested(json, [this](Reflectable& nested, Json&) { nested.Reflect(*this); });
  }
  void OnRef(std::string_view, RefHandle& handle) override {
    for (auto& target : handle.Get())
      if (target) targets.insert(target.get());
  }
};

// Records member names and ignores the values, to learn which members a given Reflect visits.
class FieldNames final : public Reflector {
 public:
  std::set<std::string, std::less<>> names;

 protected:
  void OnField(std::string_view name, FieldHandle&) override { names.emplace(name); }
  void OnRef(std::string_view name, RefHandle&) override { names.emplace(name); }
};

// Fields and references in Reflect order; those named in `outer` go to `outer_`.
class MemberWriter final : public Reflector {
 public:
  // Keeps a reference to `ids`, which must outlive the writer. With null `outerNames` every member
  // goes to `inner`.
  MemberWriter(const std::unordered_map<const Object*, int>& ids, const std::set<std::string, std::less<>>* outerNames)
      : ids_(ids), outerNames_(outerNames) {}

  Json outer = Json::object();
  Json inner = Json::object();

 protected:
  void OnField(std::string_view name, FieldHandle& field) override {
    Json value;
    try {
      value = field.ToJson();
    } catch (const std::exception& e) {
      throw FieldError("field '" + std::string(name) + "': " + e.what());
    }
    if (field.HasNested()) {
      // Codecs write fields only; the references of nested values are added here,
      // each nested object rewritten whole so its members stay in Reflect order.
      field.VisitNested(value, [this](Reflectable& nested, Json& json) {
        MemberWriter writer(ids_, nullptr);
        nested.Reflect(writer);
        Json out = Json::object();
        // The rewrite starts from an empty object, so a type member already in the JSON must be
        // carried over by hand or it would be lost.
        if (auto it = json.find(kTypeMember); it != json.end()) out[kTypeMember] = *it;
        for (auto& [key, member] : writer.inner.items()) out[key] = std::move(member);
        json = std::move(out);
      });
    }
    Put(name, std::move(value));
  }

  void OnRef(std::string_view name, RefHandle& handle) override {
    auto targets = handle.Get();
    if (handle.IsList()) {
      Json list = Json::array();
      // A target that cannot be written still takes a slot, so the others keep their index: [A,
      // outsider, B] becomes [{"$ref": 1}, null, {"$ref": 2}].
      for (auto& target : targets) list.push_back(RefJson(target.get()));
      Put(name, std::move(list));
    } else if (!targets.empty()) {
      Put(name, RefJson(targets.front().get()));
    }
  }

 private:
  void Put(std::string_view name, Json value) {
    // Drops a member whose whole value is null, such as a single reference to an outside object;
    // nulls inside a list stay.
    if (value.is_null()) return;
    Json& to = outerNames_ && outerNames_->count(name) ? outer : inner;
    to[std::string(name)] = std::move(value);
  }

  Json RefJson(const Object* target) const {
    if (!target) return nullptr;
    if (auto it = ids_.find(target); it != ids_.end()) return Json{{kRefMember, it->second}};
    if (auto path = Resources::PathOf(*target)) return Json{{kAssetMember, *path}};
    return nullptr;
  }

  const std::unordered_map<const Object*, int>& ids_;
  const std::set<std::string, std::less<>>* outerNames_;
};

class TreeWriter {
 public:
  explicit TreeWriter(const std::vector<const GameObject*>& roots) {
    std::vector<Object*> all;
    for (auto* root : roots) Collect(*root, all);
    RefTargets refs;
    for (auto* object : all) object->Reflect(refs);
    // Ids follow the order of `all`, not the order in which references were met: if only the
    // root's transform and a later component are referenced, they get 1 and 2.
    int next = 1;
    for (auto* object : all)
      if (refs.targets.count(object)) ids_[object] = next++;
  }

  Json Write(const GameObject& go) {
    Json out = Json::object();
    out["name"] = go.name();
    PutId(out, go);
    MemberWriter members(ids_, nullptr);
    const_cast<GameObject&>(go).Reflect(members);
    for (auto& [key, value] : members.inner.items()) out[key] = value;

    Json transform = Json::object();
    PutId(transform, *go.transform());
    MemberWriter transformMembers(ids_, nullptr);
    go.transform()->Reflect(transformMembers);
    for (auto& [key, value] : transformMembers.inner.items()) transform[key] = value;
    out["transform"] = std::move(transform);

    Json components = Json::array();
    for (auto& c : go.components())
      if (c.get() != go.transform() && !c->destroyed()) components.push_back(WriteComponent(go, *c));
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    for (auto& child : go.transform()->children()) children.push_back(Write(*child));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

 private:
  Json WriteComponent(const GameObject& go, Component& c) {
    // typeid gives the object's actual class and the lookup is exact, so a class derived from a
    // registered one needs its own registration.
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(c)));
    if (!info) {
      throw TemplateError("object '" + go.name() + "': component " + TypeDisplayName(typeid(c)) +
                          " is not registered, so it could not be read back");
    }
    // The Component base's own fields ("enabled") sit beside "type", as authored.
    FieldNames base;
    // The qualified call bypasses the override and visits only the base's members. Their names
    // then split the full Reflect below: "enabled" goes to `outer`, a subclass field to `inner`.
    c.Component::Reflect(base);
    MemberWriter members(ids_, &base.names);
    c.Reflect(members);

    Json out = Json::object();
    out["type"] = info->name;
    PutId(out, c);
    for (auto& [key, value] : members.outer.items()) out[key] = value;
    if (!members.inner.empty()) out["fields"] = std::move(members.inner);
    return out;
  }

  void PutId(Json& out, const Object& object) const {
    if (auto it = ids_.find(&object); it != ids_.end()) out["id"] = it->second;
  }

  std::unordered_map<const Object*, int> ids_;
};

}  // namespace

Json WriteObjectTree(const GameObject& root) { return TreeWriter({&root}).Write(root); }

// One writer serves all the roots, so ids are unique in the document and references can cross
// roots; with a writer per root, each would start again at 1.
Json WriteObjectTrees(const std::vector<std::shared_ptr<GameObject>>& roots) {
  std::vector<const GameObject*> all;
  for (auto& root : roots) all.push_back(root.get());
  TreeWriter writer(all);
  Json objects = Json::array();
  for (auto* root : all) objects.push_back(writer.Write(*root));
  return Json{{"objects", std::move(objects)}};
}

}  // namespace platform::reflect
