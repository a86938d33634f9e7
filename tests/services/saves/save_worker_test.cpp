#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "fixture_records.h"
#include "log_capture.h"
#include "manual_threads.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves::Testing {
namespace {

using Data::LocalSaveData;
using Data::SaveModel;

// A parser that fails for models marked with level -1.
class FailingParser final : public Parsers::SaveParser {
 public:
  Parsers::Json ToJson(const SaveModel& model) override {
    if (model.Get<LevelSave>()->Level < 0) throw std::runtime_error("cannot build the document");
    return SaveParser::ToJson(model);
  }
};

class SaveWorkerOrder : public ::testing::Test {
 protected:
  std::shared_ptr<Data::SaveData> SaveOfLevel(int level) {
    auto model = std::make_shared<SaveModel>(Data::SerializationHeader(std::chrono::system_clock::now(), 8));
    auto record = std::make_shared<LevelSave>();
    record->Level = level;
    model->Components.push_back(record);
    return std::make_shared<LocalSaveData>(model, false);
  }
  int StoredLevel() {
    auto document = packer->Unpack(files->files.at("/data/save.dat"));
    return (*document)["TestLevel"]["Level"].get<int>();
  }

  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  std::shared_ptr<Packers::SavePacker> packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  std::shared_ptr<ManualSaveThreads> threads = std::make_shared<ManualSaveThreads>();
  Worker::SaveWriteSequence sequence;
  Worker::SaveWorker worker{std::make_shared<Worker::LocalSaveWorker>("/data", files),
                            std::make_shared<Worker::LocalSaveWorker>("/data", files),
                            packer,
                            std::make_shared<FailingParser>(),
                            nullptr,
                            threads,
                            &sequence};
};

TEST_F(SaveWorkerOrder, WriteReturnsBeforeAnythingIsPackedOrWritten) {
  worker.Write(SaveOfLevel(1));
  EXPECT_EQ(threads->background.size(), 1u);
  EXPECT_TRUE(files->files.empty());
  threads->FinishBackground(0);
  EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(SaveWorkerOrder, APackThatFinishesLateDoesNotOverwriteANewerSave) {
  worker.Write(SaveOfLevel(1));
  worker.Write(SaveOfLevel(2));
  threads->FinishBackground(1);  // the newer save packs first
  EXPECT_TRUE(files->files.empty()) << "the newer save must wait for the older one";
  threads->FinishBackground(0);
  EXPECT_EQ(StoredLevel(), 2);
  // Each save was written by both storage workers, in start order: 1, 1, 2, 2.
  EXPECT_EQ(std::count(files->operations.begin(), files->operations.end(), "write /data/save.dat.tmp"), 4);
  EXPECT_EQ(sequence.PendingCount(), 0u);
}

TEST_F(SaveWorkerOrder, AFailedPackIsDroppedAndReportedAndLaterSavesStillLand) {
  LogCapture log;
  worker.Write(SaveOfLevel(1));
  worker.Write(SaveOfLevel(-1));
  worker.Write(SaveOfLevel(3));
  threads->FinishBackground(2);
  threads->FinishBackground(1);
  EXPECT_TRUE(files->files.empty());
  threads->FinishBackground(0);
  EXPECT_EQ(StoredLevel(), 3);
  auto errors = log.Lines(platform::LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot build the document"), std::string::npos);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
