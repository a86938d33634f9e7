#pragma once
// An engine loading operation (scene load or unload) that finishes on a later frame.
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  bool failed() const { return failed_; }
  // Runs when the operation finishes (at once when it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // Engine side.
  void Complete(bool failed = false);
  void SetProgress(float p) { progress_ = p; }

 private:
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

}  // namespace platform
