/*
 * Shows that saves packed in the background, and finished in another order than they were started,
 * do not leave an older state on disk. Write only queues a pack, and the test completes a chosen
 * one with FinishBackground, so an interleaving is replayed exactly. SaveWriteSequence counts the
 * saves still pending and those packed but waiting for a running write. A packed save is written
 * unless a newer one has overtaken it, and it goes through two storage workers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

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
  // Throws while the document is being built, so the pack fails before storage is touched. Models
  // given to this parser need a LevelSave, because Get throws when the record is absent.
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
  // Counts the temporary files written, one for each storage worker, so a save that goes through
  // both adds 2.
  int TempWrites() const {
    return static_cast<int>(std::count(files->operations.begin(), files->operations.end(), "write /data/save.dat.tmp"));
  }
  // Unpacks the stored file to see which save landed last. Call it only once a save has been
  // written, since at throws for a missing file.
  int StoredLevel() {
    auto document = packer->Unpack(files->files.at("/data/save.dat"));
    return (*document)["TestLevel"]["Level"].get<int>();
  }

  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  std::shared_ptr<Packers::SavePacker> packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  std::shared_ptr<ManualSaveThreads> threads = std::make_shared<ManualSaveThreads>();
  // Declared above worker, which is given its address: members are destroyed in reverse order, so
  // the sequence outlives the worker.
  Worker::SaveWriteSequence sequence;
  // Both storage workers use the same folder and file map, so each save is written to the same
  // path twice.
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
  EXPECT_EQ(StoredLevel(), 2) << "the newest save needs no older one before it";
  EXPECT_EQ(sequence.PendingCount(), 1u) << "the older save is still packing";
  // The late pack still has to run to its end: its result is dropped, and that is what brings the
  // pending count to 0.
  threads->FinishBackground(0);
  EXPECT_EQ(StoredLevel(), 2) << "the older state must never replace the newer";
  // Only the newer save was written, by both storage workers.
  EXPECT_EQ(TempWrites(), 2);
  EXPECT_EQ(sequence.PendingCount(), 0u);
}

TEST_F(SaveWorkerOrder, AFailedPackIsDroppedAndReportedAndLaterSavesStillLand) {
  LogCapture log;
  worker.Write(SaveOfLevel(1));
  worker.Write(SaveOfLevel(-1));
  worker.Write(SaveOfLevel(3));
  // An index follows the order of the Write calls and does not shift as packs finish: 0, 1 and 2
  // are levels 1, -1 and 3.
  threads->FinishBackground(0);
  EXPECT_EQ(StoredLevel(), 1);
  threads->FinishBackground(1);
  EXPECT_EQ(StoredLevel(), 1) << "a failed pack leaves the file as it was";
  threads->FinishBackground(2);
  EXPECT_EQ(StoredLevel(), 3);
  // The failed save leaves the sequence as well; otherwise it would be counted as pending for
  // good.
  EXPECT_EQ(sequence.PendingCount(), 0u);
  auto errors = log.Lines(platform::LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot build the document"), std::string::npos);
}

// The local storage, running a callback in the middle of its next write: what the
// other threads do while the disk is busy.
class BusyStorage final : public Worker::ISaveIoWorker {
 public:
  explicit BusyStorage(std::shared_ptr<Worker::ISaveIoWorker> inner) : inner_(std::move(inner)) {}
  std::function<void()> duringNextWrite;
  std::optional<Worker::Bytes> Read(const Worker::Key& key) override { return inner_->Read(key); }
  // The inner write comes first, so the callback finds this save's file in place while the caller
  // is still inside its write. std::exchange clears the callback before it runs, so it fires once,
  // even if it leads to another write through this object.
  bool Write(const Worker::Bytes& bytes, const Worker::Key& key) override {
    bool ok = inner_->Write(bytes, key);
    if (auto during = std::exchange(duringNextWrite, nullptr)) during();
    return ok;
  }

 private:
  std::shared_ptr<Worker::ISaveIoWorker> inner_;
};

class SaveWorkerCoalescing : public SaveWorkerOrder {
 protected:
  std::shared_ptr<BusyStorage> local =
      std::make_shared<BusyStorage>(std::make_shared<Worker::LocalSaveWorker>("/data", files));
  // Shares threads and sequence with the inherited worker, which stays idle in this test, so the
  // pack indices count only busyWorker's saves.
  Worker::SaveWorker busyWorker{local,    std::make_shared<Worker::LocalSaveWorker>("/data", files),
                                packer,   std::make_shared<FailingParser>(),
                                nullptr,  threads,
                                &sequence};
};

TEST_F(SaveWorkerCoalescing, WhileASaveIsWrittenOnlyTheNewestPackedSaveWaits) {
  busyWorker.Write(SaveOfLevel(1));
  // No correct run gives 99, so a callback that never ran cannot pass the check for 1.
  size_t waitingDuringWrite = 99;
  local->duringNextWrite = [&] {
    // Saves 2 to 5 start and pack while save 1 is on its way to the disk; 5 packs
    // before 4, so 4 is older than the one already waiting.
    for (int level = 2; level <= 5; ++level) busyWorker.Write(SaveOfLevel(level));
    threads->FinishBackground(1);
    threads->FinishBackground(2);
    // Index 4 is level 5 and index 3 is level 4, as level 1 took index 0.
    threads->FinishBackground(4);
    threads->FinishBackground(3);
    waitingDuringWrite = sequence.WaitingCount();
    EXPECT_TRUE(files->files.count("/data/save.dat")) << "the write in progress is not disturbed";
  };
  // Finishing pack 0 starts the write of save 1, and the callback finishes the other four inside
  // it. The waiting save 5 is then written before this call returns.
  threads->FinishBackground(0);
  // The packs finish as 2, 3, 5, 4: 3 takes the place of 2, 5 takes the place of 3, and 4 is
  // dropped as older, which leaves one waiting.
  EXPECT_EQ(waitingDuringWrite, 1u);
  EXPECT_EQ(StoredLevel(), 5);
  // Save 1 and then save 5, each through both storage workers; 2, 3 and 4 were superseded.
  EXPECT_EQ(TempWrites(), 4);
  EXPECT_EQ(sequence.PendingCount(), 0u);
  EXPECT_EQ(sequence.WaitingCount(), 0u);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
