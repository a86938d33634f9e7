/*
 * Converts the cache to and from JSON of the form {"configs": {key: {"meta": ..., "value": ...}}}.
 * Writing builds each entry by hand to keep null members, while reading fills a Config through its
 * reflection. Malformed structure is reported by exceptions.
 */
#include "services/configs/cache/cache_save.h"

#include <stdexcept>
#include <string_view>

namespace Cadmora::Configs {

using platform::reflect::Json;

namespace {

// The file keeps every member, null ones included, so that its shape does not
// depend on which optional values are set; the everyday writer drops nulls.
class FieldsWithNulls : public platform::reflect::Reflector {
 public:
  // Starts as an object, so a meta that reports no fields is written as {} and not as null.
  Json out = Json::object();

 protected:
  void OnField(std::string_view name, platform::reflect::FieldHandle& field) override {
    out[std::string(name)] = field.ToJson();
  }
};

Json EntryToJson(const Config& config) {
  FieldsWithNulls meta;
  // Reflect needs a non-const object; this reflector merely asks each field for its JSON.
  const_cast<ConfigMeta&>(config.meta).Reflect(meta);
  Json entry = Json::object();
  entry["meta"] = std::move(meta.out);
  entry["value"] = config.value;
  return entry;
}

}  // namespace

Json CacheSaveToJson(const CacheSave& save) {
  Json configs = Json::object();
  for (const auto& [key, config] : save.configs) configs[key] = EntryToJson(config);
  Json root = Json::object();
  root["configs"] = std::move(configs);
  return root;
}

CacheSave CacheSaveFromJson(const Json& json) {
  if (!json.is_object())
    throw std::runtime_error(std::string("the cache is not a JSON object but ") + json.type_name());
  CacheSave save;
  auto configs = json.find("configs");
  // A missing or null member means an empty cache, not an error.
  if (configs == json.end() || configs->is_null()) return save;
  if (!configs->is_object()) throw std::runtime_error("the cache's \"configs\" member is not an object");
  for (const auto& [key, entry] : configs->items()) {
    // One malformed entry fails the whole load; entries already read are discarded with save.
    if (!entry.is_object()) throw std::runtime_error("the cache entry \"" + key + "\" is not an object");
    Config config;
    platform::reflect::ReadReflected(entry, config);
    save.configs.AppendNew(key, std::move(config));
  }
  return save;
}

}  // namespace Cadmora::Configs
