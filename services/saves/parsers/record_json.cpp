/*
 * Both directions walk the field list that a record gives in its own Reflect: one reflector
 * collects the values into an object, the other fills the fields from one. A field left out of
 * Reflect is therefore neither saved nor loaded.
 */
#include "services/saves/parsers/record_json.h"

#include <stdexcept>
#include <string>

#include "platform/json/json_text.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Saves::Parsers {
namespace {

class RecordWriter final : public platform::reflect::Reflector {
 public:
  Json out = Json::object();

 protected:
  void OnField(std::string_view name, platform::reflect::FieldHandle& field) override {
    Json value = field.ToJson();
    // Cleans inside the value; a value that is itself null is caught by the next test. A field
    // holding {"a": null, "b": 1} is written as {"b": 1}.
    RemoveNullMembers(value);
    if (!value.is_null()) out[std::string(name)] = std::move(value);
  }
};

class RecordReader final : public platform::reflect::Reflector {
 public:
  explicit RecordReader(const Json& in) : in_(in) {}

 protected:
  void OnField(std::string_view name, platform::reflect::FieldHandle& field) override {
    auto it = in_.find(std::string(name));
    if (it == in_.end() || it->is_null()) return;
    field.FromJson(*it);
  }

 private:
  const Json& in_;
};

}  // namespace

void RemoveNullMembers(Json& json) { platform::json::DropNullMembers(json); }

Json WriteRecord(platform::reflect::Reflectable& record) {
  RecordWriter writer;
  record.Reflect(writer);
  return std::move(writer.out);
}

void ReadRecord(const Json& json, platform::reflect::Reflectable& record) {
  if (!json.is_object())
    throw std::runtime_error(std::string("a save record must be an object, got ") + json.type_name());
  RecordReader reader(json);
  // A throw here can leave the earlier fields already set.
  record.Reflect(reader);
}

}  // namespace Cadmora::Saves::Parsers
