// The save worker on the engine's own threads: packing on a pool thread, the
// file written by the main thread's frame.
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "fixture_records.h"
#include "platform/async/synchronization_context.h"
#include "platform/testing/engine_harness.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves::Testing {
namespace {

// The engine's threads, telling the test when a pack has handed its write back.
class SignallingThreads final : public Worker::ISaveThreads {
 public:
  void RunOffMainThread(std::function<void()> work) override { engine_.RunOffMainThread(std::move(work)); }
  void RunOnMainThread(std::function<void()> work) override {
    engine_.RunOnMainThread([this, work = std::move(work)] {
      ranOnMain = platform::async::MainThread::IsMainThread();
      work();
    });
    {
      std::lock_guard lock(mutex_);
      offMain = !platform::async::MainThread::IsMainThread();
      ++handedBack_;
    }
    changed_.notify_all();
  }
  bool WaitForHandBacks(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return handedBack_ >= count; });
  }
  bool offMain = false;
  bool ranOnMain = false;

 private:
  Worker::EngineSaveThreads engine_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int handedBack_ = 0;
};

TEST(EngineSaveThreads, PackOffTheMainThreadAndWriteInTheNextFrame) {
  platform::testing::EngineHarness harness;
  auto threads = std::make_shared<SignallingThreads>();
  auto packer = std::make_shared<Packers::SavePacker>(FixedSecrets());
  auto file = std::make_shared<Worker::LocalSaveWorker>(harness.dataPath());
  Worker::SaveWriteSequence sequence;
  Worker::SaveWorker worker(file, file, packer, std::make_shared<Parsers::SaveParser>(), nullptr, threads, &sequence);

  auto model = std::make_shared<Data::SaveModel>(Data::SerializationHeader(std::chrono::system_clock::now(), 8));
  model->Components.push_back(std::make_shared<LevelSave>());
  worker.Write(std::make_shared<Data::LocalSaveData>(model, false));

  ASSERT_TRUE(threads->WaitForHandBacks(1));
  EXPECT_TRUE(threads->offMain);
  EXPECT_FALSE(std::filesystem::exists(file->path()));
  harness.Step();
  EXPECT_TRUE(threads->ranOnMain);
  ASSERT_TRUE(std::filesystem::exists(file->path()));
  EXPECT_EQ((*packer->Unpack(file->Read(std::nullopt)))["TestLevel"]["Level"], 1);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
