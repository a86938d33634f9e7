#pragma once
// FakeBannerPanel: the debug provider's banner, an image in the scene's canvas
// the size of a 320 x 50 point banner ("UI/FakeBannerPanel"). It registers
// itself into the application's container when created (so the provider can
// find it), sizes itself every frame, and on a device build drops its image so it
// never shows. The provider places one in the Local UI root at its first banner
// request when the scene has none.
#include <glm/glm.hpp>

#include "framework/commands/injectable_view.h"
#include "platform/core/object.h"

namespace platform::ui {
class Image;
}

namespace Cadmora::Advertising::FakeAds {

class FakeBannerPanel : public Cadmora::Lazy::InjectableView<FakeBannerPanel> {
 public:
  static constexpr float ReferenceDpi = 163.0f;

  // A 320 x 50 banner in points at the 163-dpi reference, in the canvas's units:
  // scale = screen width in pixels / the canvas rectangle's width.
  static glm::vec2 BannerSize(float dpi, float screenWidthPixels, float canvasWidth);

  // On creation: size, drop the image on a device build, then hide.
  void Create(float dpi, float screenWidthPixels, float canvasWidth, bool isDeviceBuild);
  void UpdateBannerSize(float dpi, float screenWidthPixels, float canvasWidth);
  // On a device the fake banner never shows: its image is destroyed.
  void RemoveImageIfOnDevice(bool isDeviceBuild);
  // Enable or disable the image while it exists; nothing otherwise.
  void ShowBanner();
  void HideBanner();

  bool HasImage() const { return hasImage_; }
  bool IsImageEnabled() const { return hasImage_ && imageEnabled_; }
  glm::vec2 Size() const { return size_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // Made by the debug provider through the application's container itself (which
  // has no parent), it registers there; from a scene's container, in its parent.
  void OnCreated() override;

 private:
  void CreateInScene();
  void ApplyToImage();

  platform::Ref<platform::ui::Image> image;
  bool hasImage_ = true;
  bool imageEnabled_ = true;
  glm::vec2 size_{0.0f};
  std::weak_ptr<platform::di::DiContainer> ownRegistration_;
  const platform::di::Binding* ownBinding_ = nullptr;
};

}  // namespace Cadmora::Advertising::FakeAds
