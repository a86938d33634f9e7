#pragma once
// FakeBannerPanel: the debug provider's banner, a panel the size of a 320 x 50
// point banner. This is its logic: the size it takes in canvas units and whether
// its image shows. Putting it on screen (an image in the scene's canvas that
// registers itself into the container) waits for the UI layer.
#include <glm/glm.hpp>

namespace Cadmora::Advertising::FakeAds {

class FakeBannerPanel {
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

 private:
  bool hasImage_ = true;
  bool imageEnabled_ = true;
  glm::vec2 size_{0.0f};
};

}  // namespace Cadmora::Advertising::FakeAds
