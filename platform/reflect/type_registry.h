#pragma once
// The type registry: every class the system creates by name registers itself from
// its own source file with its name, base, bindable interfaces, factory, library
// name and discovery position. Discovery order is (position, name), whatever order
// the linker runs static initialisers in.
//
//   VANTRELS_REGISTER(SaveModule, ModuleInstaller)
//       .Library("Cadmora.Saves").Position(20).Interfaces<IFoo, IBar>();
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/concat.h"
#include "platform/reflect/reflectable.h"

namespace platform::reflect {

struct InterfaceInfo {
  std::type_index type;
  // Casts a pointer to the registered type (as void) to a pointer to this interface (as void).
  std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> cast;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  std::vector<InterfaceInfo> interfaces;
  std::function<std::shared_ptr<Reflectable>()> factory;  // empty for abstract types
  std::string library;
  int position = 0;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Adds a type; returns its index. A second type under the same name is an error (logged).
  size_t Add(TypeInfo info);
  TypeInfo& At(size_t index);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // True when `type` is `base` or derives from it through registered bases.
  bool IsA(std::type_index type, std::type_index base) const;
  // Every registered concrete or abstract type deriving from `base` (itself excluded),
  // in discovery order: position, then name.
  std::vector<const TypeInfo*> DerivedFrom(std::type_index base) const;
  // A new instance of the named type; null when the name is unknown or the type abstract.
  std::shared_ptr<Reflectable> Create(std::string_view name) const;

 private:
  // A deque, so that the pointers Find and DerivedFrom hand out stay valid while
  // later static initialisers keep adding types.
  std::deque<TypeInfo> types_;
  // False for a rejected duplicate: its registration chain still needs a slot to
  // write to, but it must never be found.
  std::deque<bool> accepted_;
};

// The name to show for a type in messages: its registry name, else the demangled C++ name.
std::string TypeDisplayName(std::type_index type);

// "Cadmora::Saves::SaveModule" -> "SaveModule": types register under their short name.
std::string UnqualifiedTypeName(std::string_view spelled);

template <class T>
class TypeRegistration {
 public:
  explicit TypeRegistration(size_t index) : index_(index) {}
  TypeRegistration& Library(std::string library) {
    TypeRegistry::Instance().At(index_).library = std::move(library);
    return *this;
  }
  TypeRegistration& Position(int position) {
    TypeRegistry::Instance().At(index_).position = position;
    return *this;
  }
  template <class... I>
  TypeRegistration& Interfaces() {
    (AddInterface<I>(), ...);
    return *this;
  }

 private:
  template <class I>
  void AddInterface() {
    static_assert(std::is_base_of_v<I, T>, "a registered interface must be a base of the type");
    TypeRegistry::Instance().At(index_).interfaces.push_back(
        InterfaceInfo{typeid(I), [](const std::shared_ptr<void>& self) -> std::shared_ptr<void> {
                        return std::static_pointer_cast<I>(std::static_pointer_cast<T>(self));
                      }});
  }
  size_t index_;
};

template <class T, class Base>
TypeRegistration<T> RegisterType(std::string name) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.base = typeid(Base);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> && std::is_base_of_v<Reflectable, T>) {
    info.factory = [] { return std::static_pointer_cast<Reflectable>(std::make_shared<T>()); };
  }
  return TypeRegistration<T>(TypeRegistry::Instance().Add(std::move(info)));
}

}  // namespace platform::reflect

// Registers T (with base B; use void for a root) under its unqualified name.
#define VANTRELS_REGISTER(T, B)                                               \
  [[maybe_unused]] static auto VANTRELS_CONCAT(vantrels_type_, __COUNTER__) = \
      ::platform::reflect::RegisterType<T, B>(::platform::reflect::UnqualifiedTypeName(#T))
// Registers T under an explicit name (two types with one short name), taken as written.
#define VANTRELS_REGISTER_AS(T, B, NAME)                                      \
  [[maybe_unused]] static auto VANTRELS_CONCAT(vantrels_type_, __COUNTER__) = \
      ::platform::reflect::RegisterType<T, B>(NAME)
