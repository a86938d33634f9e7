#pragma once
// FakeAdWindow: the debug provider's stand-in for an advert, a window with the
// placement's name, a marker shown only for rewarded adverts, and a "watch" and
// a "cancel" button. Each button completes the pending show (Watched, Closed)
// and closes the window.
#include <string>

#include "framework/ui/window.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "services/advertising/ad_watch_result.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace Cadmora::Advertising::FakeAds {

class FakeAdWindow : public Cadmora::Ui::Window {
 public:
  platform::Ref<platform::ui::Text> placement;
  platform::Ref<platform::GameObject> enableWhenRewarded;
  platform::Ref<platform::ui::Button> watchButton;
  platform::Ref<platform::ui::Button> cancelButton;

  std::string Placement;
  bool IsRewarded = false;
  platform::async::TaskCompletionSource<AdWatchResult> Tcs;

  // What the window shows once it starts.
  const std::string& PlacementText() const { return Placement; }
  bool EnableWhenRewardedActive() const { return IsRewarded; }

  void Start() override;
  void OnDestroy() override;
  void Watch() { Finish(AdWatchResult::Watched); }
  void Cancel() { Finish(AdWatchResult::Closed); }
  bool IsFinished() const { return finished_; }

  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void Finish(AdWatchResult result, bool close = true);

  bool finished_ = false;
  platform::ListenerToken watchToken_{}, cancelToken_{};
};

}  // namespace Cadmora::Advertising::FakeAds
