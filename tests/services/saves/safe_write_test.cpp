#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "log_capture.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/safe_file_commit.h"

namespace Cadmora::Saves::Testing {
namespace {

using Worker::Bytes;

class SafeWrite : public ::testing::Test {
 protected:
  std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
  Worker::LocalSaveWorker worker{"/data", files};
  const std::string save = "/data/save.dat", tmp = "/data/save.dat.tmp", bak = "/data/save.dat.bak";
};

TEST_F(SafeWrite, FirstWriteCreatesTheSaveWithoutABackup) {
  EXPECT_TRUE(worker.Write(Bytes{1}, std::nullopt));
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {1}}}));
  EXPECT_EQ(files->operations, (std::vector<std::string>{"write " + tmp, "move " + tmp}));
}

TEST_F(SafeWrite, LaterWriteKeepsTheReplacedFileAsBackup) {
  worker.Write(Bytes{1}, std::nullopt);
  worker.Write(Bytes{2}, std::nullopt);
  files->operations.clear();
  EXPECT_TRUE(worker.Write(Bytes{3}, std::nullopt));
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {3}}, {bak, {2}}}));
  EXPECT_EQ(files->operations,
            (std::vector<std::string>{"write " + tmp, "delete " + bak, "move " + save, "move " + tmp}));
  EXPECT_EQ(worker.Read(std::nullopt), (Bytes{3}));
}

TEST_F(SafeWrite, AFailingFinalMovePutsThePreviousSaveBack) {
  LogCapture log;
  worker.Write(Bytes{1}, std::nullopt);
  files->failing.insert("move " + tmp);
  EXPECT_FALSE(worker.Write(Bytes{2}, std::nullopt));
  EXPECT_EQ(files->files.at(save), (Bytes{1}));
  EXPECT_EQ(files->files.at(tmp), (Bytes{2}));  // left behind; the next write replaces it
  EXPECT_FALSE(files->Exists(bak));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"injected failure: move " + tmp});

  files->failing.clear();
  EXPECT_TRUE(worker.Write(Bytes{3}, std::nullopt));
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {3}}, {bak, {1}}}));
}

TEST_F(SafeWrite, AFailingTemporaryWriteLeavesTheSaveAlone) {
  worker.Write(Bytes{1}, std::nullopt);
  files->failing.insert("write " + tmp);
  LogCapture log;
  EXPECT_FALSE(worker.Write(Bytes{2}, std::nullopt));
  EXPECT_EQ(files->files, (std::map<std::string, Bytes>{{save, {1}}}));
  EXPECT_EQ(log.Errors().size(), 1u);
}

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
  EXPECT_EQ(files->files.at(save), (Bytes{9, 9}));
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"The save could not be read; it is kept as " + save + ".unreadable"});

  // Two later writes replace both the save and its backup; the kept copy stays.
  worker.Write(Bytes{1}, std::nullopt);
  worker.Write(Bytes{2}, std::nullopt);
  EXPECT_EQ(files->files.at(save + ".unreadable"), (Bytes{9, 9}));
}

TEST_F(SafeWrite, KeepUnreadableWithoutAFileDoesNothing) { EXPECT_FALSE(worker.KeepUnreadable()); }

}  // namespace
}  // namespace Cadmora::Saves::Testing
