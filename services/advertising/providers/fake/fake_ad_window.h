#pragma once
// FakeAdWindow: the debug provider's stand-in for an advert, a window with a
// "watch" and a "cancel" button. This is its logic only: what it shows (the
// placement text, the rewarded-only marker) and what its two buttons do. Drawing
// it waits for the window system; until then the open window is reached through
// FakeAdProvider::Window().
#include <string>

#include "platform/async/task_completion_source.h"
#include "services/advertising/ad_watch_result.h"

namespace Cadmora::Advertising::FakeAds {

class FakeAdWindow {
 public:
  std::string Placement;
  bool IsRewarded = false;
  platform::async::TaskCompletionSource<AdWatchResult> Tcs;

  // What the window shows once it starts.
  const std::string& PlacementText() const { return Placement; }
  bool EnableWhenRewardedActive() const { return IsRewarded; }

  void Watch() { Finish(AdWatchResult::Watched); }
  void Cancel() { Finish(AdWatchResult::Closed); }
  bool IsClosed() const { return closed_; }

 private:
  // Completing resumes the waiting show inline, which forgets (and may destroy)
  // this window: nothing of it is touched after that.
  void Finish(AdWatchResult result) {
    closed_ = true;
    auto pending = Tcs;
    pending.TrySetResult(result);
  }

  bool closed_ = false;
};

}  // namespace Cadmora::Advertising::FakeAds
