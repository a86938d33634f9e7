// Reading saves whose document is unusual but not broken: a header without its
// version, and a BSON document followed by other bytes.
#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "fixture_records.h"
#include "log_capture.h"
#include "platform/json/bson.h"
#include "services/saves/data/serialization.h"
#include "services/saves/encryption/encryption_helper.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_pipeline.h"

namespace Cadmora::Saves::Testing {
namespace {

using Parsers::Json;
using platform::crypto::Bytes;

class SaveRead : public ::testing::Test {
 protected:
  // The threshold comes from Serialization and not from a fixed number, so these tests follow the
  // minimum version when it is raised.
  SaveRead() {
    auto converter = std::make_shared<Converters::SaveConverter>();
    converter->AddConverter(
        std::make_shared<Converters::DropOlderSavesConverter>(Data::Serialization::MinimumVersion()));
    // The pipeline shares packer and parser with WriteBack, so Load reads with the same objects
    // that wrote the file.
    pipeline = std::make_shared<Worker::SavePipeline>(packer, converter, parser);
  }
  // Indexing the map creates a missing entry, so merely calling this makes an empty file exist.
  Bytes& File() { return files->files["/data/save.dat"]; }
  // What the save worker writes for a model: its document, packed.
  void WriteBack(const Data::SaveModel& model) { File() = packer->Pack(parser->ToJson(model)); }
  Data::SaveParsingResult Load() { return pipeline->GetSaveModel(reader, std::nullopt); }

  std::shared_ptr<Packers::SavePacker> packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  std::shared_ptr<Parsers::SaveParser> parser = std::make_shared<Parsers::SaveParser>();
  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  Worker::LocalSaveWorker reader{"/data", files};
  std::shared_ptr<Worker::SavePipeline> pipeline;
};

TEST_F(SaveRead, AHeaderWithoutAVersionIsCurrentAndKeepsItsRecordsOverTwoLoads) {
  // A version read as 0 would then be dropped as older than the minimum.
  ASSERT_GT(Data::Serialization::MinimumVersion(), 0);
  // The header has a date but no serializationVersion. Finding 77 again after the load proves that
  // the header was read and not replaced by one stamped now.
  File() = packer->Pack(Json{{"header", {{"saveDate", {{"$date", 77}}}}}, {"TestLevel", {{"Level", 6}}}});
  LogCapture log;
  // The first pass reads the document without a version, and WriteBack then stores the resulting
  // model. The second pass reads that file, which would reveal a wrong version that does harm only
  // once it has been written out.
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    auto result = Load();
    ASSERT_FALSE(result.IsEmpty());
    EXPECT_FALSE(result.HasErrors);
    EXPECT_EQ(result.Model->Header.Version, Data::Serialization::CurrentVersion());
    EXPECT_FALSE(result.Model->CameFromNewBuild());
    EXPECT_EQ(platform::json::ToUnixMilliseconds(result.Model->TimeStamp()), 77);
    ASSERT_EQ(result.Model->Components.size(), 1u);
    EXPECT_EQ(result.Model->Get<LevelSave>()->Level, 6);
    WriteBack(*result.Model);
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveRead, BytesAfterTheBsonDocumentAreNotPartOfTheSave) {
  const Json document = {{"header", {{"saveDate", {{"$date", 77}}}, {"serializationVersion", 8}}},
                         {"TestLevel", {{"Level", 6}}}};
  Bytes plain = platform::json::ToBson(document);
  // A BSON document begins with its own length, so a reader can tell where it ends and leave these
  // eight bytes alone.
  for (std::uint8_t b : {0, 1, 2, 3, 4, 5, 6, 7}) plain.push_back(b);
  auto secrets = FixedSecrets();
  auto key = Encryption::EncryptionHelper::GenerateKey(secrets.KeyData, secrets.Sgs, 16);
  // Pack takes a document and has no place for extra bytes, so the plaintext is encrypted
  // directly, with a key derived from the same secrets that the packer was given.
  File() = Encryption::EncryptionHelper::Encrypt(key, plain, Packers::SavePacker::encKeySize);
  LogCapture log;
  auto result = Load();
  ASSERT_FALSE(result.IsEmpty());
  EXPECT_FALSE(result.HasErrors);
  EXPECT_EQ(result.Model->Get<LevelSave>()->Level, 6);
  EXPECT_TRUE(log.Warnings().empty());  // read as BSON, not through the text fallback
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
