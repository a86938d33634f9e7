// The start-up path: read the file (step 3), apply it (step 6), lift the Initial
// blocker (step 7), then save and read back as the next run would.
#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "fake_saveables.h"
#include "log_capture.h"
#include "manual_threads.h"
#include "services/saves/flow/start_processing_saves_command.h"
#include "services/saves/flow/wait_and_apply_save_command.h"
#include "services/saves/general/save_scheduler.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves::Testing {
namespace {

using Parsers::Json;

// One run of the application: its services, wired as the save module binds them.
struct AppRun {
  // The parameter hides the member of the same name, and once moved from it must not be used in
  // this body. The default initializers further down see the member instead, which is why the
  // workers get a valid file system.
  explicit AppRun(std::shared_ptr<FakeFileSystem> files) : files(std::move(files)) {
    auto converter = std::make_shared<Converters::SaveConverter>();
    // Saves below version 8 are dropped: a file of version 7 leads to a fresh start, while one of
    // version 8 is applied.
    converter->AddConverter(std::make_shared<Converters::DropOlderSavesConverter>(8));
    pipeline = std::make_shared<Worker::SavePipeline>(packer, converter, parser);
    injector->AutoRegisterSaves();
    // Registry and scheduler are assigned before Initialize, and level goes before purse, which
    // fixes the order seen in the trace.
    level.SaveablesRegistry = registry;
    level.SaveScheduler = scheduler;
    level.Initialize();
    purse.SaveablesRegistry = registry;
    purse.SaveScheduler = scheduler;
    purse.Initialize();
  }

  // Runs the three commands in their required order. The holder carries the save from the read to
  // the apply, and the unblock comes last so that no save can be made from services that have not
  // been loaded yet.
  void StartUp() {
    Flow::StartProcessingSavesCommand read;
    read.RemoteWorker = remoteWorker;
    read.LocalWorker = localWorker;
    read.AutoConflictSolver = std::make_shared<Conflicts::AutoConflictSolver>();
    read.SavePipeline = pipeline;
    read.SaveHolder = holder;
    EXPECT_TRUE(read.Execute().IsCompletedSuccessfully());

    // LocalWorker is left unset here; the test that needs a copy kept after a failed record runs
    // the commands itself and sets it.
    Flow::WaitAndApplySaveCommand apply;
    apply.Saver = saver;
    apply.SaveHolder = holder;
    EXPECT_TRUE(apply.Execute().IsCompletedSuccessfully());

    Flow::TryUnblockSavesCommand unblock;
    unblock.SaveContext = context;
    EXPECT_TRUE(unblock.Execute().IsCompletedSuccessfully());
  }

  // One frame's late tick, with the packing and writing finished.
  void Frame() {
    scheduler->LateTick();
    // Runs the packing and writing handed to the threads to their end, so a test can look at the
    // files right after the frame.
    threads->FinishAll();
  }

  // Shared with the test and with other runs, so it plays the disk that outlives one run. It stays
  // the first member because the workers' initializers read it.
  std::shared_ptr<FakeFileSystem> files;
  Trace trace;
  LevelService level{"level", trace};
  PurseService purse{"purse", trace};
  std::shared_ptr<Packers::SavePacker> packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  std::shared_ptr<Parsers::SaveParser> parser = std::make_shared<Parsers::SaveParser>();
  std::shared_ptr<Worker::SavePipeline> pipeline;
  // Both workers use the same folder and so the same file, which means that one bad file is met
  // once for each origin.
  std::shared_ptr<Worker::LocalSaveWorker> localWorker = std::make_shared<Worker::LocalSaveWorker>("/data", files);
  std::shared_ptr<Worker::LocalSaveWorker> remoteWorker = std::make_shared<Worker::LocalSaveWorker>("/data", files);
  std::shared_ptr<SaveablesRegistry> registry = std::make_shared<SaveablesRegistry>();
  std::shared_ptr<SaveInjector> injector = std::make_shared<SaveInjector>();
  std::shared_ptr<Saver> saver = std::make_shared<Saver>(registry, injector);
  std::shared_ptr<SaveContext> context = std::make_shared<SaveContext>();
  std::shared_ptr<ManualSaveThreads> threads = std::make_shared<ManualSaveThreads>();
  // Declared before worker, which keeps its address and must not outlive it.
  Worker::SaveWriteSequence sequence;
  std::shared_ptr<Worker::SaveWorker> worker =
      std::make_shared<Worker::SaveWorker>(localWorker, remoteWorker, packer, parser, pipeline, threads, &sequence);
  std::shared_ptr<SaveScheduler> scheduler = std::make_shared<SaveScheduler>(context, worker, saver);
  std::shared_ptr<SaveHolder> holder = std::make_shared<SaveHolder>();
};

class StartUp : public ::testing::Test {
 protected:
  // New for each test, so no file is left over from another one.
  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  const std::string save = "/data/save.dat";
};

TEST_F(StartUp, WithoutAFileEveryServiceStartsFromItsInitialRecordInRegistryOrder) {
  LogCapture log;
  AppRun run(files);
  run.StartUp();
  EXPECT_EQ(run.trace.lines, (std::vector<std::string>{"level.Deserialize 10", "purse.Deserialize 3"}));
  EXPECT_TRUE(log.Errors().empty());
  // Starting up writes nothing by itself; a file appears only after a requested save.
  EXPECT_TRUE(files->files.empty());
}

TEST_F(StartUp, ASaveAskedForBeforeTheUnblockIsDroppedAndNotRepeated) {
  LogCapture log;
  AppRun run(files);
  run.level.ScheduleSave();
  // The request is used up by this blocked frame, so the frame after StartUp finds nothing to do
  // and the disk stays empty.
  run.Frame();
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Save was not performed - Initial"});
  run.StartUp();
  run.Frame();
  EXPECT_TRUE(files->files.empty());
}

TEST_F(StartUp, TheNextRunReadsWhatThisRunSaved) {
  {
    // The inner scope destroys the first run before the second one starts, so 42 and 8 can reach
    // the second run only through the files.
    AppRun first(files);
    first.StartUp();
    first.level.value = 42;
    first.purse.value = 8;
    first.level.ScheduleSave();
    first.purse.ScheduleSave();
    first.Frame();
  }
  // Written once by each storage worker: the backup holds the same bytes.
  EXPECT_EQ(files->files.at(save + ".bak"), files->files.at(save));
  AppRun second(files);
  second.StartUp();
  EXPECT_EQ(second.level.value, 42);
  EXPECT_EQ(second.purse.value, 8);
  // A fresh start calls no OnPostLoad, so this last line confirms that a stored save was loaded.
  EXPECT_EQ(second.trace.lines.back(), "purse.OnPostLoad");
}

TEST_F(StartUp, ACorruptFileStartsFreshAndIsKeptAsideBeforeAnySaveReplacesIt) {
  // Two bytes that cannot be unpacked as a save.
  files->files[save] = {0xba, 0xad};
  LogCapture log;
  AppRun run(files);
  run.StartUp();
  EXPECT_EQ(run.level.value, 10);
  EXPECT_EQ(log.Errors().size(), 2u);  // one per origin
  auto warnings = log.Warnings();
  const std::string kept = "The save could not be read; it is kept as /data/save.dat.unreadable";
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), kept), 1);  // once, though both origins failed

  // Two saves in a row, to show that neither the first replacement of the file nor a later one
  // touches the copy kept aside.
  run.level.ScheduleSave();
  run.Frame();
  run.level.ScheduleSave();
  run.Frame();
  EXPECT_EQ(files->files.at(save + ".unreadable"), (Worker::Bytes{0xba, 0xad}));
}

TEST_F(StartUp, AGoodFileFromAnOlderVersionStartsFresh) {
  // The file unpacks and parses well, and only its version, 7, is below the limit of 8. If its
  // record were applied, level would be 5 and not the initial 10.
  files->files[save] = Packers::SavePacker(FixedSecrets())
                           .Pack(Json{{"header", {{"saveDate", {{"$date", 1}}}, {"serializationVersion", 7}}},
                                      {"TestLevel", {{"Level", 5}}}});
  AppRun run(files);
  run.StartUp();
  EXPECT_EQ(run.level.value, 10);
  EXPECT_FALSE(files->Exists(save + ".unreadable"));  // readable, only old
  run.level.ScheduleSave();
  run.Frame();
  // The next save replaces the old file and carries the current version, so the following run
  // would not drop it.
  auto document = Packers::SavePacker(FixedSecrets()).Unpack(files->files.at(save));
  EXPECT_EQ((*document)["header"]["serializationVersion"], 8);
}

TEST_F(StartUp, AFileWithoutOneServicesRecordStartsThatServiceAlone) {
  // The version is accepted and only TestPurse is present, so purse takes 6 from the file while
  // level falls back to 10.
  files->files[save] = Packers::SavePacker(FixedSecrets())
                           .Pack(Json{{"header", {{"saveDate", {{"$date", 1}}}, {"serializationVersion", 8}}},
                                      {"TestPurse", {{"count", 6}}}});
  AppRun run(files);
  run.StartUp();
  EXPECT_EQ(run.level.value, 10);
  EXPECT_EQ(run.purse.value, 6);
}

TEST_F(StartUp, AFailingApplyIsLoggedAndStartUpGoesOn) {
  LogCapture log;
  AppRun run(files);
  // A null save makes the apply step fail. The command must log this and still complete, or the
  // commands after it would not run and saving would stay blocked.
  run.holder->SetSave(nullptr);
  Flow::WaitAndApplySaveCommand apply;
  apply.Saver = run.saver;
  apply.SaveHolder = run.holder;
  EXPECT_TRUE(apply.Execute().IsCompletedSuccessfully());
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[0], "Critical error occured during save applying");
}

}  // namespace
}  // namespace Cadmora::Saves::Testing

namespace Cadmora::Saves::Testing {
namespace {

TEST(StartUpRecordFailure, AFileWithARecordThatCannotBeAppliedIsKeptAside) {
  auto files = std::make_shared<FakeFileSystem>();
  const std::string save = "/data/save.dat";
  files->files[save] = Packers::SavePacker(FixedSecrets())
                           .Pack(Parsers::Json{{"header", {{"saveDate", {{"$date", 1}}}, {"serializationVersion", 8}}},
                                               {"TestLevel", {{"Level", 66}}},
                                               {"TestPurse", {{"count", 6}}}});
  // A copy of the packed bytes, taken before the run can touch the file.
  const auto original = files->files.at(save);
  LogCapture log;
  AppRun run(files);
  // Set before the apply, so the record's 66 is refused while the initial 10 is still accepted.
  run.level.failOn = 66;
  // The steps are written out because StartUp gives the apply command no LocalWorker. No unblock
  // follows, so no save is made here.
  Flow::StartProcessingSavesCommand read;
  read.RemoteWorker = run.remoteWorker;
  read.LocalWorker = run.localWorker;
  read.AutoConflictSolver = std::make_shared<Conflicts::AutoConflictSolver>();
  read.SavePipeline = run.pipeline;
  read.SaveHolder = run.holder;
  (void)read.Execute();
  Flow::WaitAndApplySaveCommand apply;
  apply.Saver = run.saver;
  apply.SaveHolder = run.holder;
  // The worker that owns the file path; through it the command can keep the file aside after the
  // Saver reports a failed record.
  apply.LocalWorker = run.localWorker;
  (void)apply.Execute();

  // The failure costs only level its record: purse still gets 6 from the same file.
  EXPECT_EQ(run.level.value, 10);
  EXPECT_EQ(run.purse.value, 6);
  // The file itself was readable, so it is kept for the failed record alone, byte for byte, and
  // the warning differs from the one for an unreadable file.
  EXPECT_EQ(files->files.at(save + ".unreadable"), original);
  auto warnings = log.Warnings();
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "A record of the save could not be applied; it is kept as /data/save.dat.unreadable"),
            warnings.end());
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
