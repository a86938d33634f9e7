/*
 * Pins down the steps that replace a save: write the new bytes to .tmp, delete the old .bak, copy
 * the current save to .bak, then replace the save with .tmp. The fake file system records each
 * step as text and fails those listed in failing, so a test can break a write at a chosen point
 * and inspect what is left. CommitFile, the part after the temporary write, is also tested
 * directly, and the last test repeats the sequence in a real folder.
 */
#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "log_capture.h"
#include "platform/testing/temp_folder.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/safe_file_commit.h"

namespace Cadmora::Saves::Testing {
namespace {

using Worker::Bytes;

class SafeWrite : public ::testing::Test {
 protected:
  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  Worker::LocalSaveWorker worker{"/data", files};
  // These texts serve both as keys of the file map and inside operation names such as "write
  // /data/save.dat.tmp", so they must match the paths the worker forms from its folder.
  const std::string save = "/data/save.dat", tmp = "/data/save.dat.tmp", bak = "/data/save.dat.bak";
};

TEST_F(SafeWrite, FirstWriteCreatesTheSaveWithoutABackup) {
  EXPECT_TRUE(worker.Write(Bytes{1}, std::nullopt));
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {1}}}));
  // There is no delete or copy step, as no earlier save exists to back up.
  EXPECT_EQ(files->operations, (std::vector<std::string>{"write " + tmp, "replace " + tmp}));
}

TEST_F(SafeWrite, LaterWriteKeepsTheReplacedFileAsBackup) {
  worker.Write(Bytes{1}, std::nullopt);
  worker.Write(Bytes{2}, std::nullopt);
  // Forgets the steps of the first two writes, so that the comparison below covers the third
  // alone.
  files->operations.clear();
  EXPECT_TRUE(worker.Write(Bytes{3}, std::nullopt));
  // After writing 1, 2 and 3 the backup holds 2 and 1 is gone: one earlier generation is kept.
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {3}}, {bak, {2}}}));
  EXPECT_EQ(files->operations,
            (std::vector<std::string>{"write " + tmp, "delete " + bak, "copy " + save, "replace " + tmp}));
  EXPECT_EQ(worker.Read(std::nullopt), (Bytes{3}));
}

TEST_F(SafeWrite, AFailingFinalMoveKeepsThePreviousSave) {
  LogCapture log;
  worker.Write(Bytes{1}, std::nullopt);
  // Failures are matched by the whole operation text, so the temporary write and the backup copy
  // still succeed and only the last step fails.
  files->failing.insert("replace " + tmp);
  EXPECT_FALSE(worker.Write(Bytes{2}, std::nullopt));
  EXPECT_EQ(files->files.at(save), (Bytes{1}));
  EXPECT_EQ(files->files.at(tmp), (Bytes{2}));  // left behind; the next write replaces it
  EXPECT_EQ(files->files.at(bak), (Bytes{1}));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"injected failure: replace " + tmp});

  files->failing.clear();
  EXPECT_TRUE(worker.Write(Bytes{3}, std::nullopt));
  // The leftover {2} never became the save, so it does not turn up as the backup; that is {1}, the
  // save which {3} replaced.
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {3}}, {bak, {1}}}));
}

TEST_F(SafeWrite, AFailingTemporaryWriteLeavesTheSaveAlone) {
  worker.Write(Bytes{1}, std::nullopt);
  files->failing.insert("write " + tmp);
  LogCapture log;
  EXPECT_FALSE(worker.Write(Bytes{2}, std::nullopt));
  // The temporary write comes before any step that touches the save or its backup, so failing
  // there leaves neither a .bak nor a .tmp.
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {1}}}));
  EXPECT_EQ(log.Errors().size(), 1u);
}

// The second write backs up the {7} that the first has just stored, so sending one save through
// two workers leaves no older state in the backup.
TEST_F(SafeWrite, TwoWorkersOnOneFileLeaveTheBackupEqualToTheSave) {
  Worker::LocalSaveWorker other{"/data", files};
  worker.Write(Bytes{7}, std::nullopt);
  other.Write(Bytes{7}, std::nullopt);
  EXPECT_EQ(files->files.at(bak), files->files.at(save));
}

TEST_F(SafeWrite, ReadGivesNothingWithoutAFile) { EXPECT_FALSE(worker.Read(std::nullopt)); }

TEST(CommitFile, EmptyNamesAreArgumentErrors) {
  FakeFileSystem files;
  try {
    Worker::CommitFile(files, "", "b");
    // Reached only if nothing was thrown. An exception of another type would pass the catch and
    // fail the test too, so both type and text are fixed.
    FAIL();
  } catch (const Worker::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "sourceFileName is null");
  }
  try {
    Worker::CommitFile(files, "a", "");
    FAIL();
  } catch (const Worker::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "destinationFileName is null");
  }
}

// The file system loses the save while the new one is being put in place: the
// backup goes back under the save's name.
class VanishingFileSystem final : public Worker::ISaveFileSystem {
 public:
  // Public, so that a test can fill and inspect the map directly while CommitFile goes through the
  // wrapper.
  FakeFileSystem inner;
  bool Exists(const Worker::fs::path& p) override { return inner.Exists(p); }
  std::optional<Bytes> ReadAll(const Worker::fs::path& p) override { return inner.ReadAll(p); }
  void WriteAll(const Worker::fs::path& p, const Bytes& b) override { inner.WriteAll(p, b); }
  void Move(const Worker::fs::path& a, const Worker::fs::path& b) override { inner.Move(a, b); }
  void Copy(const Worker::fs::path& a, const Worker::fs::path& b) override { inner.Copy(a, b); }
  void Delete(const Worker::fs::path& p) override { inner.Delete(p); }
  // Acts like a replace that broke halfway: the destination is erased before the throw, while the
  // source file stays.
  void Replace(const Worker::fs::path&, const Worker::fs::path& to) override {
    inner.files.erase(to.string());
    throw std::runtime_error("replace failed");
  }
};

TEST(CommitFile, AFailedReplaceThatLostTheSaveRestoresTheBackupAndRethrows) {
  VanishingFileSystem files;
  files.inner.files = {{"new", {2}}, {"save", {1}}};
  // Before Replace is reached, {1} has been copied to save.bak, and that copy is what the commit
  // can put back. The caller still gets the exception, so a restored save is not mistaken for a
  // successful write.
  EXPECT_THROW(Worker::CommitFile(files, "new", "save"), std::runtime_error);
  EXPECT_EQ(files.inner.files.at("save"), (Bytes{1}));
  // Restoring uses the backup up, so its name is free again.
  EXPECT_FALSE(files.inner.Exists("save.bak"));
}

TEST(CommitFile, NoBackupNameMeansDestinationPlusBak) {
  FakeFileSystem files;
  files.files = {{"a", {1}}, {"b", {2}}};
  Worker::CommitFile(files, "a", "b");
  EXPECT_EQ(files.files, (std::map<std::string, Bytes>{{"b", {1}}, {"b.bak", {2}}}));
}

TEST_F(SafeWrite, KeepUnreadableCopiesTheFileAsideAndSaysWhere) {
  files->files[save] = {9, 9};
  files->files[save + ".unreadable"] = {1};  // an older unreadable one is replaced
  LogCapture log;
  EXPECT_TRUE(worker.KeepUnreadable());
  EXPECT_EQ(files->files.at(save + ".unreadable"), (Bytes{9, 9}));
  // The unreadable save is copied, not moved, so it also stays under its own name until the next
  // write.
  EXPECT_EQ(files->files.at(save), (Bytes{9, 9}));
  EXPECT_EQ(log.Warnings(),
            std::vector<std::string>{"The save could not be read; it is kept as " + save + ".unreadable"});

  // Two later writes replace both the save and its backup; the kept copy stays.
  worker.Write(Bytes{1}, std::nullopt);
  worker.Write(Bytes{2}, std::nullopt);
  EXPECT_EQ(files->files.at(save + ".unreadable"), (Bytes{9, 9}));
}

TEST_F(SafeWrite, KeepUnreadableWithoutAFileDoesNothing) { EXPECT_FALSE(worker.KeepUnreadable()); }

}  // namespace
}  // namespace Cadmora::Saves::Testing

namespace Cadmora::Saves::Testing {
namespace {

TEST(RealSaveFile, WritesThroughTheTemporaryFileAndKeepsTheBackupOnDisk) {
  auto folder = platform::testing::UniqueTempFolder("real_save_file_test");
  // Clears anything already in the folder, since the first read expects to find no file.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Worker::LocalSaveWorker worker(folder);
  EXPECT_FALSE(worker.Read(std::nullopt));
  EXPECT_TRUE(worker.Write(Bytes{1, 2}, std::nullopt));
  EXPECT_TRUE(worker.Write(Bytes{3}, std::nullopt));
  EXPECT_EQ(worker.Read(std::nullopt), (Bytes{3}));
  Worker::RealSaveFileSystem files;
  EXPECT_EQ(files.ReadAll(folder / "save.dat.bak"), (Bytes{1, 2}));
  EXPECT_FALSE(files.Exists(folder / "save.dat.tmp"));
  EXPECT_THROW(files.Move(folder / "save.dat", folder / "save.dat.bak"), std::runtime_error);  // never replaces

  std::filesystem::remove_all(folder / "gone");
  Worker::LocalSaveWorker nowhere(folder / "gone");  // a folder that does not exist
  LogCapture log;
  // Building a worker on a missing folder raises nothing; the problem shows up at the write, as
  // false and one logged error.
  EXPECT_FALSE(nowhere.Write(Bytes{1}, std::nullopt));
  EXPECT_EQ(log.Errors().size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
