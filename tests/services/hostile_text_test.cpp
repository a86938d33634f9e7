// The service readers of outside JSON text, each given a document just within the
// text reader's depth limit and one level past it: within, the file is read as
// usual; past, each reports the file as malformed and takes its own fallback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/json/json_text.h"
#include "platform/json/utf16.h"
#include "platform/testing/log_capture.h"
#include "services/configs/cache/cache_saver.h"
#include "services/configs/fill/backed_up_config_applier.h"
#include "services/configs/fill/config_parser.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_pipeline.h"
#include "tests/services/configs/dictionary_provider.h"
#include "tests/services/configs/fake_version_provider.h"
#include "tests/services/configs/temp_folder.h"
#include "tests/services/saves/fake_file_system.h"
#include "tests/services/saves/fixture_records.h"

namespace {

namespace fs = std::filesystem;
using platform::json::kMaxJsonDepth;
using platform::testing::LogCapture;
using ::testing::HasSubstr;

// An object of `depth` levels: `members`, then an array member nested to the depth.
std::string Deep(const std::string& members, int depth) {
  // The object itself is one level, so depth - 1 arrays follow: depth 3 gives {members, "extra":
  // [[]]}. The depth must be at least 1 and members must not be empty, or the text is no valid
  // JSON.
  const auto arrays = static_cast<size_t>(depth - 1);
  return "{" + members + ", \"extra\": " + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

// Stops before the byte position, which differs from text to text.
std::string DepthMessage() { return "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte "; }

// What a reader made of one text: whether its content was read, and the log.
struct Outcome {
  bool read = false;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::string fallback;  // what the reader did instead, in words a test can compare
};

// Sends the text through the whole save pipeline over an in-memory file system. The bytes are
// UTF-16LE, as the reader expects them. The capture starts after the set-up, so only messages of
// the read itself are recorded.
Outcome ReadSaveText(const std::string& text) {
  using namespace Cadmora::Saves;
  auto files = std::make_shared<Testing::FakeFileSystem>();
  files->files["/data/save.dat"] = platform::json::EncodeUtf16Le(text);
  auto converter = std::make_shared<Converters::SaveConverter>();
  converter->AddConverter(std::make_shared<Converters::DropOlderSavesConverter>(8));
  Worker::SavePipeline pipeline(std::make_shared<Packers::SavePacker>(Testing::FixedSecrets()), converter,
                                std::make_shared<Parsers::SaveParser>());
  Worker::LocalSaveWorker reader("/data", files);
  LogCapture log;
  auto result = pipeline.GetSaveModel(reader, std::nullopt);
  // IsEmpty is tested first, so a failed read does not touch the model. Level 6 is the value in
  // the test text and shows that the content came through.
  Outcome outcome{!result.IsEmpty() && result.Model->Get<Testing::LevelSave>()->Level == 6, log.Errors(),
                  log.Warnings(), ""};
  if (result.HasErrors) outcome.fallback = "corrupted";
  // Checks that the unreadable save stays on disk, giving "corrupted, file kept".
  if (files->files.count("/data/save.dat")) outcome.fallback += outcome.fallback.empty() ? "file kept" : ", file kept";
  return outcome;
}

// Writes the text as cache.dat in a real temporary folder and loads it through the saver. The
// stream is a temporary that closes at the end of its statement, so the file is complete before
// Load opens it.
Outcome ReadCache(const std::string& text) {
  using namespace Cadmora::Configs;
  namespace fakes = Cadmora::Configs::testing;
  fakes::TempFolder folder;
  {
    auto bytes = platform::json::EncodeUtf16Le(text);
    std::ofstream(folder.path() / "cache.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto cache = std::make_shared<ConfigCache>();
  cache->MetaExtractor = std::make_shared<MetaExtractor>();
  cache->VersionProvider = std::make_shared<fakes::FakeVersionProvider>(AppVersion(1, 0, 0), false);
  cache->Initialize();
  CacheSaver saver;
  saver.ConfigCache = cache;
  saver.Worker = std::make_shared<CacheIoWorker>(folder.path());
  LogCapture log;
  saver.Load().Wait();
  Outcome outcome{cache->Deserialize().configs.Find("shop") != nullptr, log.Errors(), log.Warnings(), ""};
  // Both halves count: the copy must exist and the original must be gone, which shows a move and
  // not a copy.
  if (fs::exists(folder.path() / "cache.dat.corrupt") && !fs::exists(folder.path() / "cache.dat"))
    outcome.fallback = "set aside as cache.dat.corrupt, empty cache";
  return outcome;
}

// The two sources carry different counts, so the result tells which one was applied: 6 is the
// primary text, 2 the built-in one, and 0 means that neither was. A parse failure thrown by the
// callback is what sends the applier to the secondary provider.
Outcome ApplyConfigText(const std::string& text) {
  using namespace Cadmora::Configs;
  using Cadmora::Configs::testing::DictionaryProvider;
  BackedUpConfigApplier applier;
  applier.Primary = std::make_shared<DictionaryProvider>(ConfigPairs{{"levels", text}});
  applier.Secondary = std::make_shared<DictionaryProvider>(ConfigPairs{{"levels", R"({"count": 2})"}});
  int count = 0;
  LogCapture log;
  applier.ApplyConfigOf(
      "levels", [&](const std::string& t) { count = Parser().ParseDocument(t)["count"].get<int>(); }, false);
  Outcome outcome{count == 6, log.Errors(), log.Warnings(), ""};
  if (count == 2) outcome.fallback = "built-in text applied";
  return outcome;
}

TEST(HostileText, EachServiceReaderTakesTheDepthLimitAndFallsBackPastIt) {
  // One row per reader, with a plain function pointer, so that all three go through the same
  // checks. The fallback differs inside and past the limit because the save reader reports its
  // kept file in both cases.
  struct Case {
    const char* reader;
    Outcome (*read)(const std::string&);
    std::string members;
    std::string errorStart;    // of the one error past the limit ("" when the reader warns instead)
    std::string warningStart;  // of the last warning past the limit
    std::string fallback;      // past the limit
    std::string fallbackWithin;
  };
  const std::string header =
      R"("header": {"saveDate": {"$date": 77}, "serializationVersion": 8}, "TestLevel": {"Level": 6})";
  // The cache row has an empty errorStart because that reader reports bad text as a warning, so
  // its depth message is looked for there.
  const Case cases[] = {
      {"save text", ReadSaveText, header,
       "Error while processing save by Cadmora.Saves.Worker.LocalSaveWorker: " + DepthMessage(), "Can not decrypt save",
       "corrupted, file kept", "file kept"},
      {"configuration cache", ReadCache, R"("configs": {"shop": {"value": "{}"}})", "", "Config cache ",
       "set aside as cache.dat.corrupt, empty cache", ""},
      {"configuration text", ApplyConfigText, R"("count": 6)",
       "Exception while applying primary config values for key levels, mc: False:\r\n", "", "built-in text applied",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reader);
    const Outcome within = c.read(Deep(c.members, kMaxJsonDepth));
    EXPECT_TRUE(within.read);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(within.errors.empty()) << within.errors.front();
    EXPECT_EQ(within.fallback, c.fallbackWithin);

    // One level past the limit catches an off-by-one in the check; 10000 goes far beyond it and
    // must end the same way.
    for (int depth : {kMaxJsonDepth + 1, 10000}) {
      SCOPED_TRACE(depth);
      const Outcome past = c.read(Deep(c.members, depth));
      EXPECT_FALSE(past.read);
      EXPECT_EQ(past.fallback, c.fallback);
      if (!c.errorStart.empty()) {
        ASSERT_EQ(past.errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(past.errors[0].rfind(c.errorStart, 0), 0u) << past.errors[0];
        EXPECT_THAT(past.errors[0], HasSubstr(DepthMessage()));
      } else {
        EXPECT_TRUE(past.errors.empty());
      }
      if (!c.warningStart.empty()) {
        ASSERT_FALSE(past.warnings.empty());
        // Only the last warning is compared, so a reader may log others before it.
        EXPECT_EQ(past.warnings.back().rfind(c.warningStart, 0), 0u) << past.warnings.back();
        if (c.errorStart.empty()) {
          EXPECT_THAT(past.warnings.back(), HasSubstr(DepthMessage()));
        }
      }
    }
  }
}

}  // namespace
