/*
 * Loads text assets into an in-memory table and serves them by exact name. FetchAsync does all its
 * work before it returns, and GetKeys and GetValue only read the table it leaves behind, so they
 * find nothing until a fetch has succeeded.
 */
#include "services/configs/fetch/resources_configs.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/reflect/type_registry.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

VANTRELS_REGISTER(IConfigServiceProvider, void).Library("Cadmora.Configs");
VANTRELS_REGISTER(ResourcesConfigs, IConfigServiceProvider).Library("Cadmora.Configs").Position(0);

platform::async::Task<void> ResourcesConfigWrapper::FetchAsync() {
  // A failure travels inside the returned task instead of being thrown, so the caller learns of it
  // only from the task.
  try {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& asset : platform::Resources::LoadAllText(std::string(Folder))) {
      if (!asset) continue;
      for (const auto& stored : values)
        if (stored.first == asset->name())
          throw std::invalid_argument("An item with the same key has already been added. Key: " + asset->name());
      values.emplace_back(asset->name(), asset->text());
    }
    // Replaced only after the whole loop succeeded; a failed fetch leaves the previous table
    // untouched.
    values_ = std::move(values);
  } catch (...) {
    return platform::async::Task<void>::FromException(std::current_exception());
  }
  return platform::async::Task<void>::CompletedTask();
}

std::vector<std::string> ResourcesConfigWrapper::GetKeys(std::string_view) {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& pair : values_) keys.push_back(pair.first);
  return keys;
}

std::string ResourcesConfigWrapper::ReplaceNewLineMarkers(const std::string& text) {
  static constexpr std::string_view kMarker = "<NEWLINE>";
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  // For "a<NEWLINE>b" the marker is found at 1: "a" and the line break are appended, from becomes
  // 10, and the tail "b" is added after the loop.
  for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, from)) {
    out.append(text, from, at - from);
    out += "\r\n";
    from = at + kMarker.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

// The table keeps the raw text; markers are replaced anew on each call.
std::shared_ptr<IConfigValueWrapper> ResourcesConfigWrapper::GetValue(std::string_view key, std::string_view) {
  for (const auto& pair : values_)
    if (pair.first == key) return std::make_shared<SimpleValueWrapper>(pair.second, &ReplaceNewLineMarkers);
  throw KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

void ResourcesConfigWrapper::LogExceptionDetails(std::exception_ptr error) {
  // The qualified name reaches the free function; unqualified, the call would find this method and
  // recurse without end.
  Cadmora::Configs::LogExceptionDetails(error);
}

}  // namespace Cadmora::Configs
