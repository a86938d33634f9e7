#pragma once
// Save threads the test drives by hand: nothing runs until the test says which
// background job finishes, so packs can finish in any order, without threads.
#include <deque>
#include <functional>
#include <vector>

#include "services/saves/worker/save_threads.h"

namespace Cadmora::Saves::Testing {

class ManualSaveThreads final : public Worker::ISaveThreads {
 public:
  std::vector<std::function<void()>> background;
  std::deque<std::function<void()>> main;

  void RunOffMainThread(std::function<void()> work) override { background.push_back(std::move(work)); }
  void RunOnMainThread(std::function<void()> work) override { main.push_back(std::move(work)); }

  // Runs one background job (its main-thread half is queued, not run).
  void FinishBackground(size_t index) {
    auto work = std::move(background.at(index));
    background.at(index) = nullptr;
    work();
  }
  void RunMain() {
    while (!main.empty()) {
      auto work = std::move(main.front());
      main.pop_front();
      work();
    }
  }
};

}  // namespace Cadmora::Saves::Testing
