#pragma once
// The visitor that Reflect(Reflector&) drives. A concrete reflector (JSON reader or
// writer, template loader, injector, field collector) overrides the hooks it needs.
//
//   void Reflect(Reflector& r) override {
//     Base::Reflect(r);
//     r.Field("damage", damage);        // serialized: JSON, templates, settings
//     r.Ref("animator", animator);      // another object of the template, or an asset
//     r.Inject(signalBus);              // from the container (optional id)
//     r.Field("currentHp", currentHp, NorwickGames::Tools::ReadOnlyAttribute{});
//   }
//
// A field may carry markers after its value: empty types that tools showing the
// fields (an inspector) read through FieldHandle::HasAttribute. They change
// nothing at run time; every reflector reads and writes a marked field as any other.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/codec.h"
#include "platform/reflect/inject.h"
#include "platform/reflect/nested.h"
#include "platform/reflect/reflectable.h"

namespace platform {
class Object;
}

namespace platform::reflect {

using Json = nlohmann::ordered_json;

// A serialized value of a codec-supported type.
class FieldHandle {
 public:
  virtual ~FieldHandle() = default;
  virtual std::type_index type() const = 0;
  virtual void* address() const = 0;
  virtual Json ToJson() const = 0;
  // Throws FieldError (naming the field) when the JSON does not fit the type.
  virtual void FromJson(const Json& json) = 0;
  // Copies the value of a field of the same type (instantiating a template copies fields this way).
  virtual void CopyFrom(const FieldHandle& other) = 0;

  // Reflected values inside this field's value (see nested.h), each with its part
  // of `json`, the field's JSON form; how readers reach references inside them.
  virtual bool HasNested() const { return false; }
  virtual void VisitNested(Json&, const std::function<void(Reflectable&, Json&)>&) {}

  // The markers the field was declared with, in declaration order.
  virtual std::span<const std::type_index> attributes() const { return {}; }
  template <class A>
  bool HasAttribute() const {
    for (const auto& a : attributes())
      if (a == std::type_index(typeid(A))) return true;
    return false;
  }
};

class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference to a scene object or asset: Ref<T>, std::shared_ptr<T>, or a vector of either.
class RefHandle {
 public:
  virtual ~RefHandle() = default;
  virtual std::type_index type() const = 0;  // the referenced type T
  virtual bool IsList() const = 0;
  virtual void Clear() = 0;
  // Sets (single) or appends (list); false when the object is not a T.
  virtual bool Add(const std::shared_ptr<Object>& object) = 0;
  virtual std::vector<std::shared_ptr<Object>> Get() const = 0;
  // True for std::shared_ptr slots: they own what they hold, so they are for
  // assets; an object of the same tree held this way would keep its tree alive.
  virtual bool Owning() const { return false; }
};

class Reflector {
 public:
  virtual ~Reflector() = default;

  template <class T>
  void Field(std::string_view name, T& value) {
    TypedField<T> handle(name, value);
    OnField(name, handle);
  }

  template <class T, class Attribute, class... More>
  void Field(std::string_view name, T& value, Attribute, More...) {
    static_assert(std::is_empty_v<Attribute> && (std::is_empty_v<More> && ...), "a field marker carries no data");
    // Made once per combination of types: reflecting stays free of allocations.
    static const std::array<std::type_index, 1 + sizeof...(More)> marks{std::type_index(typeid(Attribute)),
                                                                        std::type_index(typeid(More))...};
    TypedField<T> handle(name, value, marks);
    OnField(name, handle);
  }

  template <class T>
  void Ref(std::string_view name, T& value) {
    auto handle = MakeRefHandle(value);
    OnRef(name, handle);
  }

  template <class T>
  void Inject(T& member, std::string_view id = {}, bool optional = false) {
    TypedInject<T> handle(member, id, optional);
    OnInject(handle);
  }
  template <class T>
  void InjectOptional(T& member, std::string_view id = {}) {
    Inject(member, id, true);
  }

 protected:
  virtual void OnField(std::string_view, FieldHandle&) {}
  virtual void OnRef(std::string_view, RefHandle&) {}
  virtual void OnInject(InjectHandle&) {}

 private:
  template <class T>
  class TypedField final : public FieldHandle {
   public:
    TypedField(std::string_view name, T& value, std::span<const std::type_index> attributes = {})
        : name_(name), value_(value), attributes_(attributes) {}
    std::span<const std::type_index> attributes() const override { return attributes_; }
    std::type_index type() const override { return typeid(T); }
    void* address() const override { return &value_; }
    Json ToJson() const override { return Codec<T>::ToJson(value_); }
    void FromJson(const Json& json) override {
      try {
        Codec<T>::FromJson(json, value_);
      } catch (const FieldError& e) {
        throw FieldError("field '" + std::string(name_) + "': " + e.what());
      } catch (const std::exception& e) {
        throw FieldError("field '" + std::string(name_) + "': " + e.what());
      }
    }

    void CopyFrom(const FieldHandle& other) override {
      if (other.type() == type()) value_ = *static_cast<const T*>(other.address());
    }

    bool HasNested() const override { return Nested<T>::value; }
    void VisitNested(Json& json, const std::function<void(Reflectable&, Json&)>& visit) override {
      Nested<T>::Walk(value_, json, visit);
    }

   private:
    std::string_view name_;
    T& value_;
    std::span<const std::type_index> attributes_;
  };
};

}  // namespace platform::reflect

#include "platform/reflect/ref_handles.h"
