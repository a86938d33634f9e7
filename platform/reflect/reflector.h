#pragma once
// The visitor that Reflect(Reflector&) drives. A concrete reflector (JSON reader or
// writer, template loader, injector, field collector) overrides the hooks it needs.
//
//   void Reflect(Reflector& r) override {
//     Base::Reflect(r);
//     r.Field("damage", damage);        // serialized: JSON, templates, settings
//     r.Ref("animator", animator);      // another object of the template, or an asset
//     r.Inject(signalBus);              // from the container (optional id)
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    TypedField(std::string_view name, T& value) : name_(name), value_(value) {}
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
  };
};

}  // namespace platform::reflect

#include "platform/reflect/ref_handles.h"
