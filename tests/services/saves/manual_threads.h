#pragma once
// Save threads the test drives by hand: nothing runs until the test says which
// background job finishes, so packs can finish in any order, without threads.
#include <functional>
#include <vector>

#include "services/saves/worker/save_threads.h"

namespace Cadmora::Saves::Testing {

class ManualSaveThreads final : public Worker::ISaveThreads {
 public:
  std::vector<std::function<void()>> background;

  void RunOffMainThread(std::function<void()> work) override { background.push_back(std::move(work)); }

  // Runs one background job: its pack, then whatever writes it unblocks.
  void FinishBackground(size_t index) {
    auto work = std::move(background.at(index));
    background.at(index) = nullptr;
    work();
  }
  void FinishAll() {
    for (size_t i = 0; i < background.size(); ++i)
      if (background[i]) FinishBackground(i);
  }
};

}  // namespace Cadmora::Saves::Testing
