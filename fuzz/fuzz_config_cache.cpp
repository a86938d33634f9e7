// "cache.dat" as the cache saver reads it at start-up: UTF-16 text of the cache's
// JSON. An unreadable file is set aside and the run starts with an empty cache; a
// readable one survives the saver's own write and read unchanged.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_target.h"
#include "platform/json/json_text.h"
#include "platform/json/utf16.h"
#include "services/configs/cache/cache_save.h"
#include "services/configs/cache/cache_saver.h"
#include "services/configs/cache/config_cache.h"
#include "services/configs/cache/version_provider.h"

namespace {

namespace fs = std::filesystem;
using namespace Cadmora::Configs;

// Gives constant answers, so results do not depend on the application's version; parsing still
// goes to VersionProvider.
struct FixedVersion final : IVersionProvider {
  AppVersion CurrentVersion() const override { return AppVersion(1, 0, 0); }
  bool IsNewVersion() const override { return false; }
  AppVersion ParseVersionString(std::string_view text) const override { return VersionProvider::Parse(text); }
};

// Declared early because the exit handler in Reader's constructor calls TheReader.
struct Reader;
Reader& TheReader();

// One cache and saver serve the whole process. The process id in the folder name keeps parallel
// fuzzers off each other's cache.dat.
struct Reader {
  fs::path folder = fs::temp_directory_path() / ("vantrels-fuzz-cache-" + std::to_string(::getpid()));
  std::shared_ptr<ConfigCache> cache = std::make_shared<ConfigCache>();
  CacheSaver saver;
  Reader() {
    fs::create_directories(folder);
    // atexit takes a plain function, so the lambda captures nothing and finds the folder through
    // TheReader. The error code keeps a failed removal from throwing.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(TheReader().folder, ignored);
    });
    cache->MetaExtractor = std::make_shared<MetaExtractor>();
    cache->VersionProvider = std::make_shared<FixedVersion>();
    cache->Initialize();
    // The saver and the target share this cache: Load fills it, then Deserialize reads it.
    saver.ConfigCache = cache;
    saver.Worker = std::make_shared<CacheIoWorker>(folder);
  }
};

Reader& TheReader() {
  // Never deleted, so it still exists when the exit handler runs.
  static Reader* reader = new Reader();
  return *reader;
}

std::string Dump(const platform::json::Json& json) {
  return json.dump(-1, ' ', false, platform::json::Json::error_handler_t::replace);
}

}  // namespace

namespace fuzz {

std::vector<Seed> Seeds() {
  CacheSave save;
  ConfigMeta meta;
  meta.type = "every_time";
  meta.priority = 2;
  meta.abTestName = "shop";
  meta.abVariant = "B";
  save.configs.Set("wallet_defaults", Config(meta, "{\"coins\":5}"));
  save.configs.Set("levels_order", Config(ConfigMeta(), "[1, 2, 3]"));
  auto text = [](const std::string& json) { return Bytes(platform::json::EncodeUtf16Le(json)); };
  // The depth seed nests 512 brackets inside an object, 513 levels. The last seed is 15 bytes of
  // 8-bit text, an odd count that cannot be whole UTF-16 units.
  return {{"cache", text(CacheSaveToJson(save).dump(2))},
          {"empty", text("{}")},
          {"past-depth-limit", text("{\"configs\": {}, \"extra\": " + Brackets(512) + "}")},
          {"not-utf16", "{\"configs\": {}}"}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  auto& reader = TheReader();
  const fs::path file = reader.folder / "cache.dat";
  {
    // The inner block closes the stream, so the bytes are written out before Load opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  reader.saver.Load().Wait();
  const CacheSave loaded = reader.cache->Deserialize();
  // A missing file means Load rejected it and moved it away.
  if (!fs::exists(file)) {
    fuzz::Check(fs::exists(reader.folder / "cache.dat.corrupt"), "an unreadable cache is set aside");
    fuzz::Check(loaded.configs.empty(), "an unreadable cache leaves an empty cache");
    // Otherwise a copy left by this input could satisfy the check for a later one.
    fs::remove(reader.folder / "cache.dat.corrupt");
    return 0;
  }
  // What was read writes out and reads back to the same cache.
  const std::string text = Dump(CacheSaveToJson(loaded));
  // Both sides come from a cache already read, so members of the raw input that the cache does not
  // keep cannot count as a difference.
  fuzz::Check(Dump(CacheSaveToJson(CacheSaveFromJson(platform::json::ParseJsonText(text)))) == text,
              "a cache read, written and read again is the same");
  return 0;
}
