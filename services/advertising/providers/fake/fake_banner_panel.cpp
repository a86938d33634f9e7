/*
 * Sizes, shows and hides a placeholder banner image. Awake measures the display and the canvas and
 * hands the numbers to Create; Update repeats only the sizing, every frame. OnCreated settles
 * which container knows the panel, and OnDestroy takes back a registration made there. Showing and
 * hiding both depend on hasImage_, so they do nothing once the image has been dropped.
 */
#include "services/advertising/providers/fake/fake_banner_panel.h"

#include "framework/tools/ui/ui_extensions.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Cadmora::Advertising::FakeAds {

VANTRELS_REGISTER(FakeBannerPanel, platform::Component).Library("Cadmora.Advertising.FakeAds");

glm::vec2 FakeBannerPanel::BannerSize(float dpi, float screenWidthPixels, float canvasWidth) {
  // A canvas of no width has no scale to speak of; keep the reference size then.
  const float scale = canvasWidth > 0.0f && screenWidthPixels > 0.0f ? screenWidthPixels / canvasWidth : 1.0f;
  // At 326 dpi on a 1280-pixel screen with a canvas 640 wide, scale is 2, so the banner is 320 x
  // 50 canvas units.
  return {dpi * 320.0f / ReferenceDpi / scale, dpi * 50.0f / ReferenceDpi / scale};
}

void FakeBannerPanel::Create(float dpi, float screenWidthPixels, float canvasWidth, bool isDeviceBuild) {
  UpdateBannerSize(dpi, screenWidthPixels, canvasWidth);
  RemoveImageIfOnDevice(isDeviceBuild);
  // The image counts as enabled until this call, so it must be hidden explicitly; after a removal
  // the call returns at once.
  HideBanner();
}

void FakeBannerPanel::UpdateBannerSize(float dpi, float screenWidthPixels, float canvasWidth) {
  size_ = BannerSize(dpi, screenWidthPixels, canvasWidth);
  // The size is kept even without a game object, so Size() still answers.
  if (auto* rect = gameObject() ? platform::ui::GetRectTransform(*this) : nullptr) rect->SetSizeDelta(size_);
}

void FakeBannerPanel::RemoveImageIfOnDevice(bool isDeviceBuild) {
  if (!isDeviceBuild) return;
  hasImage_ = false;
  if (auto* i = image.TryGet()) platform::Object::Destroy(i);
}

void FakeBannerPanel::ApplyToImage() {
  if (auto* i = image.TryGet()) i->SetEnabled(imageEnabled_);
}

void FakeBannerPanel::ShowBanner() {
  if (!hasImage_) return;
  imageEnabled_ = true;
  ApplyToImage();
}

void FakeBannerPanel::HideBanner() {
  if (!hasImage_) return;
  imageEnabled_ = false;
  ApplyToImage();
}

namespace {
float CanvasWidth(const platform::Component& component) {
  auto* canvas = platform::ui::FindCanvasAbove(*component.gameObject());
  auto* rect = canvas ? platform::ui::GetRectTransform(*canvas) : nullptr;
  return rect ? rect->rect().width : 0.0f;
}
// A density the display does not report is taken as the reference one.
float Dpi() {
  const float dpi = NorwickGames::Tools::UiExtensions::GetDPI();
  return dpi > 0.0f ? dpi : FakeBannerPanel::ReferenceDpi;
}
}  // namespace

void FakeBannerPanel::Awake() {
  InjectableView::Awake();
  CreateInScene();
}

void FakeBannerPanel::OnCreated() {
  if (Container && !Container->parentContainer()) {
    auto self = std::static_pointer_cast<FakeBannerPanel>(shared_from_this());
    auto builder = Container->Bind<FakeBannerPanel>();
    builder.FromInstance(self).AsCached();
    ownRegistration_ = Container;
    // A raw pointer to the container's binding, used only while the weak reference beside it still
    // locks.
    ownBinding_ = &builder.binding();
    // The container holds this panel (and the provider caches it): holding the
    // container back would keep both alive for ever.
    Container.reset();
    return;
  }
  InjectableView::OnCreated();
}

void FakeBannerPanel::OnDestroy() {
  if (auto container = ownRegistration_.lock(); container && ownBinding_) container->Unbind(*ownBinding_);
  ownBinding_ = nullptr;
  InjectableView::OnDestroy();
}

void FakeBannerPanel::CreateInScene() {
  // The image must be found before Create, which may destroy or disable it.
  if (auto* own = GetComponent<platform::ui::Image>()) image = platform::Ref<platform::ui::Image>::FromThis(own);
  Create(Dpi(), static_cast<float>(platform::Screen::width()), CanvasWidth(*this), !platform::Application::isEditor());
}

void FakeBannerPanel::Update() {
  // Density, screen width and canvas width are read afresh, so the banner follows a resized
  // window.
  UpdateBannerSize(Dpi(), static_cast<float>(platform::Screen::width()), CanvasWidth(*this));
}

}  // namespace Cadmora::Advertising::FakeAds
