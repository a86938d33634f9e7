#pragma once
// Reflectors between JSON objects and reflected fields. WriteReflected and
// ReadReflected (declared with the codecs) are the everyday entry points; the
// reflectors are here for loaders that look members up their own way.
#include <functional>
#include <string_view>

#include "platform/reflect/codec.h"
#include "platform/reflect/reflector.h"

namespace platform::reflect {

// Collects the fields in Reflect order; fields that write as null are left out.
class JsonFieldWriter : public Reflector {
 public:
  const Json& result() const { return out_; }
  Json Take() { return std::move(out_); }

 protected:
  void OnField(std::string_view name, FieldHandle& field) override;

 private:
  Json out_ = Json::object();
};

// Fills fields from the member a lookup gives for each field name (null pointer
// or JSON null: keep the field's value). Errors are FieldError naming the field.
class JsonFieldReader : public Reflector {
 public:
  using Lookup = std::function<const Json*(std::string_view name)>;
  explicit JsonFieldReader(Lookup lookup) : lookup_(std::move(lookup)) {}
  // Members of one JSON object.
  static const Json* Member(const Json& object, std::string_view name);

 protected:
  void OnField(std::string_view name, FieldHandle& field) override;

 private:
  Lookup lookup_;
};

}  // namespace platform::reflect
