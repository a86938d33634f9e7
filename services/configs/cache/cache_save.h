#pragma once
// CacheSave: the content of "cache.dat", one Config per key in insertion order.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/codec.h"
#include "services/configs/cache/config_meta.h"

namespace Cadmora::Configs {

// Keys in insertion order; setting an existing key keeps its place.
class CacheMap {
 public:
  using Entry = std::pair<std::string, Config>;

  const Config* Find(std::string_view key) const {
    for (const auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  void Set(std::string_view key, Config config) {
    for (auto& entry : entries_)
      if (entry.first == key) {
        entry.second = std::move(config);
        return;
      }
    entries_.emplace_back(std::string(key), std::move(config));
  }
  // For a key known to be absent, as the members of one JSON object are distinct:
  // no search, so reading a cache of many entries stays linear.
  void AppendNew(std::string key, Config config) { entries_.emplace_back(std::move(key), std::move(config)); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

struct CacheSave {
  CacheMap configs;
};

// {"configs": {<key>: {"meta": {...}, "value": "..."}}}; nulls written as null.
platform::reflect::Json CacheSaveToJson(const CacheSave& save);
// A missing "configs" member gives an empty save; other members are ignored.
// Throws when the document is not an object or an entry does not fit.
CacheSave CacheSaveFromJson(const platform::reflect::Json& json);

}  // namespace Cadmora::Configs
