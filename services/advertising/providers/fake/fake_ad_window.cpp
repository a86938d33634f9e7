#include "services/advertising/providers/fake/fake_ad_window.h"

#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Cadmora::Advertising::FakeAds {

VANTRELS_REGISTER(FakeAdWindow, Cadmora::Ui::Window).Library("Cadmora.Advertising.FakeAds");

void FakeAdWindow::Reflect(platform::reflect::Reflector& r) {
  Window::Reflect(r);
  r.Ref("placement", placement);
  r.Ref("enableWhenRewarded", enableWhenRewarded);
  r.Ref("watchButton", watchButton);
  r.Ref("cancelButton", cancelButton);
}

void FakeAdWindow::Start() {
  if (auto* text = placement.TryGet()) text->SetText(Placement);
  if (auto* marker = enableWhenRewarded.TryGet()) marker->SetActive(IsRewarded);
  if (auto* button = watchButton.TryGet()) watchToken_ = button->onClick().AddListener([this] { Watch(); });
  if (auto* button = cancelButton.TryGet()) cancelToken_ = button->onClick().AddListener([this] { Cancel(); });
}

void FakeAdWindow::OnDestroy() {
  if (auto* button = watchButton.TryGet()) button->onClick().RemoveListener(watchToken_);
  if (auto* button = cancelButton.TryGet()) button->onClick().RemoveListener(cancelToken_);
  // A window taken away from outside must not leave its show waiting for ever.
  Finish(AdWatchResult::Closed, false);  // already going: nothing to close
  Window::OnDestroy();
}

void FakeAdWindow::Finish(AdWatchResult result, bool close) {
  if (finished_) return;
  finished_ = true;
  auto self = platform::Ref<FakeAdWindow>::FromThis(this);
  // Completing resumes the waiting show inline, which forgets this window (and may
  // open the next one); the window is closed afterwards if it is still here.
  auto pending = Tcs;
  pending.TrySetResult(result);
  if (!close) return;
  if (auto* window = self.TryGet(); window && !window->IsClosing()) window->Close();
}

}  // namespace Cadmora::Advertising::FakeAds
