/*
 * Moves the work into the shared thread pool and keeps no handle to wait on.
 */
#include "services/saves/worker/save_threads.h"

#include "platform/async/thread_pool.h"

namespace Cadmora::Saves::Worker {

void EngineSaveThreads::RunOffMainThread(std::function<void()> work) {
  platform::async::ThreadPool::Instance().Post(std::move(work));
}

}  // namespace Cadmora::Saves::Worker
