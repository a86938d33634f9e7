#include "services/advertising/providers/fake/fake_banner_panel.h"

#include "platform/reflect/type_registry.h"

namespace Cadmora::Advertising::FakeAds {

VANTRELS_REGISTER(FakeBannerPanel, void).Library("Cadmora.Advertising.FakeAds");

glm::vec2 FakeBannerPanel::BannerSize(float dpi, float screenWidthPixels, float canvasWidth) {
  // A canvas of no width has no scale to speak of; keep the reference size then.
  const float scale = canvasWidth > 0.0f && screenWidthPixels > 0.0f ? screenWidthPixels / canvasWidth : 1.0f;
  return {dpi * 320.0f / ReferenceDpi / scale, dpi * 50.0f / ReferenceDpi / scale};
}

void FakeBannerPanel::Create(float dpi, float screenWidthPixels, float canvasWidth, bool isDeviceBuild) {
  UpdateBannerSize(dpi, screenWidthPixels, canvasWidth);
  RemoveImageIfOnDevice(isDeviceBuild);
  HideBanner();
}

void FakeBannerPanel::UpdateBannerSize(float dpi, float screenWidthPixels, float canvasWidth) {
  size_ = BannerSize(dpi, screenWidthPixels, canvasWidth);
}

void FakeBannerPanel::RemoveImageIfOnDevice(bool isDeviceBuild) {
  if (isDeviceBuild) hasImage_ = false;
}

void FakeBannerPanel::ShowBanner() {
  if (hasImage_) imageEnabled_ = true;
}

void FakeBannerPanel::HideBanner() {
  if (hasImage_) imageEnabled_ = false;
}

}  // namespace Cadmora::Advertising::FakeAds
