// The save worker on the engine's own pool: packing and the file write happen
// off the main thread, and the main thread's call returns at once.
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "fixture_records.h"
#include "platform/async/synchronization_context.h"
#include "platform/testing/engine_harness.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves::Testing {
namespace {

// The local file, telling the test when a write is done and on which thread.
class SignallingFile final : public Worker::ISaveIoWorker {
 public:
  explicit SignallingFile(const std::filesystem::path& folder) : file_(folder) {}
  std::optional<Worker::Bytes> Read(const Worker::Key& key) override { return file_.Read(key); }
  bool Write(const Worker::Bytes& bytes, const Worker::Key& key) override {
    bool ok = file_.Write(bytes, key);
    {
      std::lock_guard lock(mutex_);
      onMainThread = platform::async::MainThread::IsMainThread();
      ++writes_;
    }
    changed_.notify_all();
    return ok;
  }
  bool WaitForWrites(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return writes_ >= count; });
  }
  bool onMainThread = true;
  const std::filesystem::path& path() const { return file_.path(); }

 private:
  Worker::LocalSaveWorker file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int writes_ = 0;
};

TEST(EngineSaveThreads, PackAndWriteOffTheMainThread) {
  platform::testing::EngineHarness harness;
  auto packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  auto file = std::make_shared<SignallingFile>(harness.dataPath());
  Worker::SaveWriteSequence sequence;
  Worker::SaveWorker worker(file, file, packer, std::make_shared<Parsers::SaveParser>(), nullptr, nullptr, &sequence);

  auto model = std::make_shared<Data::SaveModel>(Data::SerializationHeader(std::chrono::system_clock::now(), 8));
  model->Components.push_back(std::make_shared<LevelSave>());
  worker.Write(std::make_shared<Data::LocalSaveData>(model, false));

  ASSERT_TRUE(file->WaitForWrites(2));  // local, then remote
  EXPECT_FALSE(file->onMainThread);
  EXPECT_EQ(sequence.PendingCount(), 0u);
  EXPECT_EQ((*packer->Unpack(file->Read(std::nullopt)))["TestLevel"]["Level"], 1);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
