#include "platform/reflect/type_registry.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/type_name.h"

namespace platform::reflect {

TypeRegistry& TypeRegistry::Instance() {
  // Never destroyed: static destructors of other files may still look types up.
  static TypeRegistry* registry = new TypeRegistry();
  return *registry;
}

size_t TypeRegistry::Add(TypeInfo info) {
  bool duplicate = Find(info.name) != nullptr;
  if (duplicate) {
    // The first registration wins: which one comes second depends on link order,
    // so the error is the only honest outcome, and keeping the first is stable.
    Debug::LogError("Type registry: a type named '" + info.name + "' is already registered; the second one is ignored");
  }
  types_.push_back(std::move(info));
  accepted_.push_back(!duplicate);
  return types_.size() - 1;
}

TypeInfo& TypeRegistry::At(size_t index) { return types_.at(index); }

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (size_t i = 0; i < types_.size(); ++i)
    if (accepted_[i] && types_[i].name == name) return &types_[i];
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  for (size_t i = 0; i < types_.size(); ++i)
    if (accepted_[i] && types_[i].type == type) return &types_[i];
  return nullptr;
}

bool TypeRegistry::IsA(std::type_index type, std::type_index base) const {
  // The visited set stops a registration mistake (A based on B based on A) from looping.
  std::unordered_set<std::type_index> seen;
  for (std::type_index current = type; seen.insert(current).second;) {
    if (current == base) return true;
    const TypeInfo* info = Find(current);
    if (!info || info->base == typeid(void)) return false;
    current = info->base;
  }
  return false;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(std::type_index base) const {
  std::vector<const TypeInfo*> out;
  for (size_t i = 0; i < types_.size(); ++i)
    if (accepted_[i] && types_[i].type != base && IsA(types_[i].type, base)) out.push_back(&types_[i]);
  std::stable_sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) {
    if (a->position != b->position) return a->position < b->position;
    return a->name < b->name;
  });
  return out;
}

std::shared_ptr<Reflectable> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (!info || !info->factory) return nullptr;
  return info->factory();
}

std::string TypeDisplayName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  return DemangledName(type.name());
}

std::string UnqualifiedTypeName(std::string_view spelled) {
  // The last "::" outside template arguments starts the short name.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i < spelled.size(); ++i) {
    char c = spelled[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < spelled.size() && spelled[i + 1] == ':')
      start = i + 2;
  }
  return std::string(spelled.substr(start));
}

}  // namespace platform::reflect
