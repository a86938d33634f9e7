/*
 * Copies a component by running Reflect twice: on the source with a Reader, which collects values
 * and references under their names, then on the target with a Writer, which looks each name up
 * again. CopyTo first decides whether the target is an existing component or a new one. Both have
 * the same run-time type, which is what makes the names match.
 */
#include "framework/utils/component_extensions.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {
namespace {

using platform::reflect::FieldHandle;
using platform::reflect::Json;
using platform::reflect::RefHandle;

// Reads every field and reference of an object.
class Reader : public platform::reflect::Reflector {
 public:
  std::vector<std::pair<std::string, Json>> fields;
  // Holds shared pointers, so the referenced objects stay alive between the read and the write.
  std::vector<std::pair<std::string, std::vector<std::shared_ptr<platform::Object>>>> refs;

 protected:
  void OnField(std::string_view name, FieldHandle& field) override {
    fields.emplace_back(std::string(name), field.ToJson());
  }
  void OnRef(std::string_view name, RefHandle& ref) override { refs.emplace_back(std::string(name), ref.Get()); }
};

// Writes them into an object of the same type.
class Writer : public platform::reflect::Reflector {
 public:
  explicit Writer(const Reader& from) : from_(from) {}

 protected:
  void OnField(std::string_view name, FieldHandle& field) override {
    if (name == "name") return;
    // The first entry with the name wins, and a field the source did not report keeps the target's
    // value.
    for (auto& [n, value] : from_.fields)
      if (n == name) {
        field.FromJson(value);
        return;
      }
  }
  void OnRef(std::string_view name, RefHandle& ref) override {
    if (name == "name") return;
    for (auto& [n, objects] : from_.refs)
      if (n == name) {
        // Emptied first so that the source's references replace the old ones instead of joining
        // them; an empty source list leaves the target's empty too.
        ref.Clear();
        for (auto& o : objects) ref.Add(o);
        return;
      }
  }

 private:
  const Reader& from_;
};

}  // namespace

platform::Component* ComponentExtensions::CopyTo(const platform::Component& component,
                                                 platform::GameObject& destination) {
  std::type_index type = typeid(component);
  platform::Component* target = nullptr;
  for (auto& c : destination.components())
    if (!c->destroyed() && std::type_index(typeid(*c)) == type) {
      target = c.get();
      break;
    }
  if (!target) {
    const auto* info = platform::reflect::TypeRegistry::Instance().Find(type);
    if (!info || !info->factory) return nullptr;
    auto created = std::dynamic_pointer_cast<platform::Component>(info->factory());
    if (!created) return nullptr;
    // Copy before it joins the object, so Awake sees the copied values.
    Reader reader;
    // The cast is needed because Reflect is not const, as it serves writing too. The Reader only
    // calls ToJson and Get on what it is shown.
    const_cast<platform::Component&>(component).Reflect(reader);
    Writer writer(reader);
    created->Reflect(writer);
    return destination.AddComponentInstance(std::move(created));
  }
  Reader reader;
  const_cast<platform::Component&>(component).Reflect(reader);
  Writer writer(reader);
  target->Reflect(writer);
  return target;
}

}  // namespace NorwickGames::Tools
