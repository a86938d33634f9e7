/*
 * Checks how the config cache is stored on disk and read back, down to the exact bytes. A save is
 * serialized into the cache, the saver encodes it as UTF-16 JSON, and the worker writes it to a
 * folder; loading runs the same path in reverse. The tests also fix what happens to missing,
 * partial and damaged files, and how the worker replaces a file while keeping the previous one.
 * Everything happens in a temporary folder, with log output captured so that warnings and errors
 * can be counted.
 */
#include "services/configs/cache/cache_saver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "fake_version_provider.h"
#include "log_capture.h"
#include "platform/core/application.h"
#include "platform/json/utf16.h"
#include "temp_folder.h"

namespace Cadmora::Configs {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes without skipping whitespace or converting line ends. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes bytes directly, bypassing the saver, so a test can plant content the saver would not
// produce, such as an odd number of bytes. Existing content is replaced.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The saver and its worker operate on a temporary folder. The folder is declared first, so it is
// destroyed last, after the objects that use it.
class CacheSaverTest : public ::testing::Test {
 protected:
  CacheSaverTest() {
    cache = std::make_shared<ConfigCache>();
    cache->MetaExtractor = std::make_shared<MetaExtractor>();
    cache->VersionProvider = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 0, 0), false);
    cache->Initialize();
    saver.ConfigCache = cache;
    saver.Worker = std::make_shared<CacheIoWorker>(folder.path());
  }
  fs::path CacheFile() const { return folder.path() / "cache.dat"; }

  testing::TempFolder folder;
  testing::LogCapture log;
  std::shared_ptr<ConfigCache> cache;
  CacheSaver saver;
};

// The first entry has its meta filled except the app version; the second shows the defaults: type
// "forever", priority 0 and null for the absent texts. The entries are not in alphabetical order,
// so sorting would break the match. The config's value is itself JSON but is stored as an escaped
// string, not as a nested object.
TEST_F(CacheSaverTest, WritesIndentedUtf16WithoutByteOrderMarkNullsAndMemberOrder) {
  CacheSave save;
  ConfigMeta meta;
  meta.type = "every_time";
  meta.priority = 2;
  meta.abTestName = "shop";
  meta.abVariant = "B";
  save.configs.Set("wallet_defaults", Config(meta, "{\"coins\":5}"));
  save.configs.Set("interstitial", Config(ConfigMeta(), "{}"));
  cache->Serialize(save);

  saver.Save();

  const auto bytes = ReadBytes(CacheFile());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], '{');  // no byte-order mark; ASCII in UTF-16 LE is the byte then 0
  EXPECT_EQ(bytes[1], 0);
  const std::string expected = R"({
  "configs": {
    "wallet_defaults": {
      "meta": {
        "type": "every_time",
        "priority": 2,
        "appVersion": null,
        "abTestName": "shop",
        "abVariant": "B"
      },
      "value": "{\"coins\":5}"
    },
    "interstitial": {
      "meta": {
        "type": "forever",
        "priority": 0,
        "appVersion": null,
        "abTestName": null,
        "abVariant": null
      },
      "value": "{}"
    }
  }
})";
  EXPECT_EQ(platform::json::DecodeUtf16Le(bytes), expected);
  // Debug builds keep a readable copy beside it; release builds never do.
  EXPECT_EQ(fs::exists(folder.path() / "cache.saved.json"),
            platform::Application::buildKind() == platform::BuildKind::Debug);
}

TEST_F(CacheSaverTest, RoundTripsThroughTheFile) {
  CacheSave save;
  ConfigMeta meta;
  meta.appVersion = "1.2.3";
  // The value holds a non-ASCII letter, quotes and literal backslash sequences. They must be
  // escaped once on writing and unescaped once on reading; doing either twice would change the
  // text.
  save.configs.Set("b_key", Config(meta, "[\"é\", \"\\r\\n\"]"));
  save.configs.Set("a_key", Config(ConfigMeta(), "2"));
  cache->Serialize(save);
  saver.Save();

  // A second cache reads the file, so nothing can pass through memory. It shares the worker and
  // with it the folder.
  auto reloaded = std::make_shared<ConfigCache>();
  CacheSaver reader;
  reader.ConfigCache = reloaded;
  reader.Worker = saver.Worker;
  EXPECT_TRUE(reader.Load().IsCompletedSuccessfully());

  const CacheSave loaded = reloaded->Deserialize();
  ASSERT_EQ(loaded.configs.size(), 2u);
  EXPECT_EQ(loaded.configs.begin()->first, "b_key");  // file order kept
  const Config* b = loaded.configs.Find("b_key");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->value, "[\"é\", \"\\r\\n\"]");
  EXPECT_EQ(b->meta.appVersion, "1.2.3");
  EXPECT_EQ(b->meta.abTestName, std::nullopt);
}

TEST_F(CacheSaverTest, NoFileLoadsAnEmptyCache) {
  // The cache is filled first, so finding it empty afterwards shows that Load replaces the old
  // content even when there is no file.
  CacheSave stale;
  stale.configs.Set("old", Config());
  cache->Serialize(stale);
  EXPECT_TRUE(saver.Load().IsCompletedSuccessfully());
  EXPECT_TRUE(cache->Deserialize().configs.empty());
}

// Partial files are valid: an absent "configs" means no entries, unknown members are ignored, and
// an absent meta member takes its default, here type "forever" beside the given priority 3. The
// missing warning is what separates this from a corrupt file.
TEST_F(CacheSaverTest, MissingConfigsMemberAndUnknownMembersLoadFine) {
  WriteBytes(CacheFile(), platform::json::EncodeUtf16Le(R"({"other": 1})"));
  saver.Load().Wait();
  EXPECT_TRUE(cache->Deserialize().configs.empty());

  WriteBytes(CacheFile(), platform::json::EncodeUtf16Le(
                              R"({"configs": {"k": {"value": "v", "extra": true, "meta": {"priority": 3}}}, "x": 0})"));
  saver.Load().Wait();
  const CacheSave loaded = cache->Deserialize();
  const Config* k = loaded.configs.Find("k");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->value, "v");
  EXPECT_EQ(k->meta.priority, 3);
  EXPECT_EQ(k->meta.type, "forever");
  EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 0u);
}

struct CorruptCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

class CorruptCacheTest : public CacheSaverTest, public ::testing::WithParamInterface<CorruptCase> {};

// Damage does not fail the load. The file is renamed with its bytes unchanged, one warning is
// logged and the cache starts empty. Because the damaged file is out of the way, the next save can
// write a new one under the usual name.
TEST_P(CorruptCacheTest, WarnsKeepsTheFileAsideAndStartsEmpty) {
  const auto& c = GetParam();
  WriteBytes(CacheFile(), c.bytes);

  auto load = saver.Load();

  EXPECT_TRUE(load.IsCompletedSuccessfully()) << c.name;
  EXPECT_TRUE(cache->Deserialize().configs.empty()) << c.name;
  EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 1u) << c.name;
  EXPECT_FALSE(fs::exists(CacheFile())) << c.name;
  EXPECT_EQ(ReadBytes(folder.path() / "cache.dat.corrupt"), c.bytes) << c.name;

  saver.Save();  // the next save writes a fresh file
  EXPECT_TRUE(fs::exists(CacheFile())) << c.name;
}

// The cases fail at different stages. Three bytes cannot form whole 16-bit units, and neither can
// the seven of the UTF-8 text. The bytes 00 D8 form the unit D800, a high surrogate, which needs a
// low one after it but is followed by "{". The rest decode properly and fail as JSON or by their
// shape: an array at the root, or a number where an entry object belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptCacheTest,
    ::testing::Values(CorruptCase{"odd byte count", {'{', 0, '}'}}, CorruptCase{"lone surrogate", {0x00, 0xD8, '{', 0}},
                      CorruptCase{"not json", platform::json::EncodeUtf16Le("configs: 1")},
                      CorruptCase{"utf8 text", {'{', '"', 'a', '"', ':', '1', '}'}},
                      CorruptCase{"json array", platform::json::EncodeUtf16Le("[1]")},
                      CorruptCase{"entry not an object", platform::json::EncodeUtf16Le(R"({"configs":{"k":3}})")}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) {
      // Test names allow letters, digits and underscores, so "odd byte count" becomes
      // "odd_byte_count". The cast in the loop is needed because isalnum is undefined for negative
      // char values.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The first write has nothing to back up; the second moves {1, 2} to the backup and puts {3, 4} in
// place. The temporary file must not remain after a successful write.
TEST_F(CacheSaverTest, WritingKeepsThePreviousFileAsBackup) {
  CacheIoWorker worker(folder.path());
  ASSERT_TRUE(worker.Write({1, 2}));
  ASSERT_TRUE(worker.Write({3, 4}));
  EXPECT_EQ(ReadBytes(CacheFile()), (std::vector<std::uint8_t>{3, 4}));
  EXPECT_EQ(ReadBytes(folder.path() / "cache.dat.bak"), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_FALSE(fs::exists(folder.path() / "cache.dat.tmp"));
}

// The target folder does not exist and the worker does not create it. The failure comes back as
// false with one logged error, so callers need not catch anything.
TEST_F(CacheSaverTest, AFailedWriteIsLoggedAndReportsFalse) {
  CacheIoWorker worker(folder.path() / "missing" / "folder");
  EXPECT_FALSE(worker.Write({1}));
  EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
}

TEST_F(CacheSaverTest, ACommitThatCannotMoveRestoresTheBackup) {
  const fs::path destination = folder.path() / "cache.dat";
  const fs::path backup = folder.path() / "cache.dat.bak";
  WriteBytes(destination, {7});
  // The source does not exist, so the move into place fails. The error reaches the caller, unlike
  // in Write, but the destination must hold its old byte 7 again by then.
  EXPECT_THROW(CacheIoWorker::SafeCommitFile(folder.path() / "no_source", destination, backup), fs::filesystem_error);
  EXPECT_EQ(ReadBytes(destination), (std::vector<std::uint8_t>{7}));
}

}  // namespace
}  // namespace Cadmora::Configs
