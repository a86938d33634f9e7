/*
 * Translates between a SaveModel and one JSON object, with the type table linking each record's
 * class to its member name. Writing looks the name up by the record's runtime class; reading looks
 * the class up by name, creates a new record and lets ReadRecord fill it. The header is the one
 * member handled outside the table.
 */
#include "services/saves/parsers/save_model_converter.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <stdexcept>
#include <string>

#include "services/saves/parsers/record_json.h"

namespace Cadmora::Saves::Parsers {
namespace {

constexpr const char* kHeader = "header";
constexpr const char* kSaveDate = "saveDate";
constexpr const char* kVersion = "serializationVersion";

// The version as a number or as its decimal text (the converters write text).
int ReadVersion(const Json& value) {
  if (value.is_number_integer() || value.is_number_unsigned()) {
    auto v = value.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("serializationVersion out of range");
    return static_cast<int>(v);
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    int v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that does not fit, so the end is checked too: "12"
    // gives 12, while "12a" stops after two characters and is refused, as is an empty text.
    if (error == std::errc() && end == text.data() + text.size()) return v;
    throw std::runtime_error("serializationVersion is not a number: '" + text + "'");
  }
  // A fraction such as 3.0 also ends here, since it is not stored as an integer.
  throw std::runtime_error(std::string("serializationVersion must be a number, got ") + value.type_name());
}

Data::SerializationHeader ReadHeader(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("the save header is not an object");
  // A header member left out keeps the value a new header would have: a new header
  // starts at the current serialization version. Reading a missing version as 0
  // would write the save back as 0, and the next load would drop it as too old.
  Data::SerializationHeader header(platform::json::UtcDateTime{});
  // Without a date the header keeps the default time, not the current one; Read stamps the current
  // time only when the whole header is missing.
  if (auto it = json.find(kSaveDate); it != json.end() && !it->is_null())
    header.SaveTimestamp = platform::json::DateTimeFromJson(*it);
  if (auto it = json.find(kVersion); it != json.end() && !it->is_null()) header.Version = ReadVersion(*it);
  return header;
}

}  // namespace

Json SaveModelConverter::Write(const Data::SaveModel& model) const {
  Json document = Json::object();
  Json header = Json::object();
  header[kSaveDate] = platform::json::DateTimeToJson(model.Header.SaveTimestamp);
  header[kVersion] = model.Header.Version;
  document[kHeader] = std::move(header);
  for (const auto& component : model.Components) {
    if (!component) continue;
    // typeid of the dereferenced pointer gives the concrete class, not ISaveComponent.
    const auto* info = types_.FindByType(typeid(*component));
    if (!info) continue;
    document[info->Name] = WriteRecord(*component);
  }
  return document;
}

Data::SaveModel SaveModelConverter::Read(const Json& document) const {
  if (!document.is_object()) throw std::runtime_error("the save document is not an object");
  std::optional<Data::SerializationHeader> header;
  std::vector<std::shared_ptr<ISaveComponent>> components;
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() == kHeader) {
      header = ReadHeader(it.value());
      continue;
    }
    const auto* info = types_.FindByName(it.key());
    if (!info) continue;
    // A known name of the wrong kind fails the whole read, as does a record that ReadRecord
    // rejects; an unknown name is just passed over.
    if (!info->IsSaveComponent) throw std::runtime_error("Type " + info->TypeName + " is not ISaveComponent!");
    auto created = info->Create();
    auto record = std::dynamic_pointer_cast<ISaveComponent>(created);
    ReadRecord(it.value(), *record);
    components.push_back(std::move(record));
  }
  Data::SaveModel model(header ? *header : Data::SerializationHeader(std::chrono::system_clock::now()));
  model.Components = std::move(components);
  return model;
}

}  // namespace Cadmora::Saves::Parsers
