/*
 * Sends stored bytes through unpacking, conversion and parsing, and checks the outcomes a load can
 * have: nothing, a corrupted save or a model. Store packs a document with the same packer that the
 * pipeline holds, and reader finds it at /data/save.dat in the in-memory file map. A missing file
 * is silent, while bytes that cannot be unpacked or a record that cannot be read set HasErrors and
 * log one error.
 */
#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "fixture_records.h"
#include "log_capture.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_pipeline.h"

namespace Cadmora::Saves::Testing {
namespace {

using Parsers::Json;

class Pipeline : public ::testing::Test {
 protected:
  // With 8 as the threshold, a document of version 7 counts as too old and one of version 8
  // passes. The packer can be used here because default member initializers run before the
  // constructor body.
  Pipeline() {
    auto converter = std::make_shared<Converters::SaveConverter>();
    converter->AddConverter(std::make_shared<Converters::DropOlderSavesConverter>(8));
    pipeline = std::make_shared<Worker::SavePipeline>(packer, converter, std::make_shared<Parsers::SaveParser>());
  }
  void Store(const Json& document) { files->files["/data/save.dat"] = packer->Pack(document); }

  std::shared_ptr<Packers::SavePacker> packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  // Must stay below files: members are initialized in the order of their declaration, and reader
  // takes that pointer.
  Worker::LocalSaveWorker reader{"/data", files};
  std::shared_ptr<Worker::SavePipeline> pipeline;
};

TEST_F(Pipeline, NoFileIsEmptyWithoutAMessage) {
  LogCapture log;
  auto result = pipeline->GetSaveModel(reader, std::nullopt);
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_FALSE(result.HasErrors);
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(Pipeline, AGoodFileGivesItsModel) {
  Store(Json{{"header", {{"saveDate", {{"$date", 77}}}, {"serializationVersion", 8}}}, {"TestLevel", {{"Level", 6}}}});
  auto result = pipeline->GetSaveModelAsync(reader, std::nullopt).Result();
  ASSERT_FALSE(result.IsEmpty());
  EXPECT_FALSE(result.HasErrors);
  EXPECT_EQ(result.Model->Get<LevelSave>()->Level, 6);
}

TEST_F(Pipeline, ACorruptFileIsCorruptedWithTheReaderInTheError) {
  files->files["/data/save.dat"] = {1, 2, 3};
  LogCapture log;
  auto result = pipeline->GetSaveModel(reader, std::nullopt);
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_TRUE(result.HasErrors);
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks a prefix and
  // leaves the rest of the message, which depends on the failure, open.
  EXPECT_EQ(errors[0].rfind("Error while processing save by Cadmora.Saves.Worker.LocalSaveWorker: ", 0), 0u)
      << errors[0];
}

TEST_F(Pipeline, ARecordThatCannotBeReadMakesTheWholeSaveCorrupted) {
  Store(Json{{"TestLevel", {{"Level", "six"}}}});
  LogCapture log;
  EXPECT_TRUE(pipeline->GetSaveModel(reader, std::nullopt).HasErrors);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Pipeline, AnOldVersionReadsAsASaveWithoutRecordsStampedNow) {
  Store(Json{{"header", {{"saveDate", {{"$date", 77}}}, {"serializationVersion", 7}}}, {"TestLevel", {{"Level", 6}}}});
  auto before = std::chrono::system_clock::now();
  auto result = pipeline->GetSaveModel(reader, std::nullopt);
  ASSERT_FALSE(result.IsEmpty());
  EXPECT_FALSE(result.HasErrors);
  EXPECT_TRUE(result.Model->Components.empty());
  // The stored date, 77 ms after the epoch, would fail this check, so the old header is replaced
  // along with the records.
  EXPECT_GE(result.Model->TimeStamp(), before);
  EXPECT_EQ(result.Model->Header.Version, 8);
}

TEST_F(Pipeline, ToJsonIsIndentedText) {
  Data::SaveModel model(Data::SerializationHeader(platform::json::FromUnixMilliseconds(0), 8));
  EXPECT_EQ(
      pipeline->ToJson(model),
      "{\n  \"header\": {\n    \"saveDate\": {\n      \"$date\": 0\n    },\n    \"serializationVersion\": 8\n  }\n}");
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
