/*
 * Moves the configuration cache between memory and its file. Save takes a copy of the cache's map,
 * renders it as JSON and hands the encoded bytes to the worker; Load runs the same steps backwards
 * and gives the result to the cache. Each path through Load ends by replacing the whole map, with
 * an empty one if reading, decoding or parsing fails, so entries held before the call do not
 * survive it.
 */
#include "services/configs/cache/cache_saver.h"

#include <fstream>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/json/json_text.h"
#include "platform/json/utf16.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

namespace {

using platform::reflect::Json;

// Debug builds keep readable copies of what was loaded and saved beside the cache.
void WriteDebugCopy(const std::filesystem::path& cacheFile, const char* name, const std::string& text) {
  if (platform::Application::buildKind() != platform::BuildKind::Debug) return;
  std::ofstream out(cacheFile.parent_path() / name, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) platform::Debug::LogWarning(std::string("Cannot write ") + name);
}

}  // namespace

void CacheSaver::Save() {
  const CacheSave save = ConfigCache->Deserialize();
  // With the replace handler, bytes that are not valid UTF-8 become U+FFFD. The default handler
  // would throw, and one bad text would then stop the whole save.
  const std::string text = CacheSaveToJson(save).dump(2, ' ', false, Json::error_handler_t::replace);
  WriteDebugCopy(Worker->filename(), "cache.saved.json", text);
  Worker->Write(platform::json::EncodeUtf16Le(text));
}

platform::async::Task<void> CacheSaver::Load() {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = Worker->Read();
  } catch (...) {
    // Unreadable is treated like unparsable: the run goes on without a cache.
    platform::Debug::LogWarning("Config cache " + Worker->filename().string() + " cannot be read (" +
                                DescribeException(std::current_exception()) + "). Starting with an empty cache.");
    ConfigCache->Serialize(CacheSave{});
    return platform::async::Task<void>::CompletedTask();
  }
  if (!bytes) {
    ConfigCache->Serialize(CacheSave{});
    return platform::async::Task<void>::CompletedTask();
  }
  CacheSave save;
  try {
    const std::string text = platform::json::DecodeUtf16Le(*bytes);
    // Written before parsing, so a debug build also leaves a copy of a text that then fails to
    // parse.
    WriteDebugCopy(Worker->filename(), "cache.loaded.json", text);
    save = CacheSaveFromJson(platform::json::ParseJsonText(text));
  } catch (...) {
    std::filesystem::path aside = Worker->filename();
    aside += CorruptSuffix;
    // The overload taking an error code does not throw: a failed rename only changes the wording
    // of the warning, and the start with an empty cache goes on.
    std::error_code moveError;
    std::filesystem::rename(Worker->filename(), aside, moveError);
    platform::Debug::LogWarning("Config cache " + Worker->filename().string() + " cannot be read and is ignored (" +
                                DescribeException(std::current_exception()) + "); " +
                                (moveError ? "it could not be moved aside" : "kept as " + aside.string()) +
                                ". Starting with an empty cache.");
    save = CacheSave{};
  }
  ConfigCache->Serialize(save);
  return platform::async::Task<void>::CompletedTask();
}

}  // namespace Cadmora::Configs
