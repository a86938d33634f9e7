/*
 * Init stores the target and the canvas above the window, and from then on LateUpdate asks the
 * target for its point each frame and either moves the window or closes it. CurrentAnchor turns an
 * expired target and a target without a point into the same empty result, so the callers test one
 * thing. AnimateShow reads the stored target too and therefore has to come after a successful
 * Init.
 */
#pragma once
// FollowingPopUp<T>: a pop-up that stays over a point of the world given by its
// target (an IFolowee) and closes itself when the target has no point any more.
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "framework/ui/screen_projection.h"
#include "framework/ui/window.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/tween/tweening.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Cadmora::Ui {

class IFolowee {
 public:
  virtual ~IFolowee() = default;
  virtual std::optional<glm::vec3> Anchor() const = 0;
};

template <class T>
class FollowingPopUp : public Window {
 public:
  // Weak: a target that goes away ends the following like one without a point.
  std::weak_ptr<T> Folowee;

  bool IsBlockingDrag() const override { return false; }
  bool WantsFrameCalls() const override { return true; }

  void Init(const std::shared_ptr<T>& target) {
    if (!target || !target->Anchor()) {
      Close();
      return;
    }
    Folowee = target;
    // LateUpdate does nothing before this is set, so a window still waiting for its target is not
    // closed for lacking one.
    following_ = true;
    if (auto* canvas = platform::ui::FindCanvasAbove(*gameObject()))
      canvas_ = platform::Ref<platform::ui::Canvas>::FromThis(canvas);
    UpdatePosition();
    InitInternal();
  }

  void AnimateShow(float duration, float delay) {
    if (!CurrentAnchor()) {
      Close();
      return;
    }
    // Read before the scale is zeroed, because it is the end value of the tween.
    const glm::vec3 current = transform()->localScale();
    transform()->SetLocalScale(glm::vec3(0.0f));
    platform::tween::DOScale(transform(), current, duration).SetEase(platform::tween::Ease::OutBack).SetDelay(delay);
    UpdatePosition();
  }

  void LateUpdate() override {
    if (!following_) return;
    if (CurrentAnchor())
      UpdatePosition();
    else
      Close();
  }

 protected:
  // Called last in a successful Init, after the first placement; an Init that closes the window
  // skips it.
  virtual void InitInternal() {}

 private:
  void UpdatePosition() {
    auto anchor = CurrentAnchor();
    auto* canvas = canvas_.TryGet();
    // Without a point, a canvas or a projection the window keeps its last position.
    if (!anchor || !canvas) return;
    auto screen = ScreenProjection::WorldToScreenPoint(*anchor);
    auto* canvasRect = platform::ui::GetRectTransform(*canvas);
    if (!screen || !canvasRect) return;
    const glm::vec2 size = canvasRect->rect().size();
    // Maps pixels to canvas units measured from the centre: x = 1440 on a 1920 wide screen and an
    // 800 wide canvas gives (0.75 - 0.5) * 800 = 200.
    transform()->SetLocalPosition(
        glm::vec3((screen->x / static_cast<float>(platform::Screen::width()) - 0.5f) * size.x,
                  (screen->y / static_cast<float>(platform::Screen::height()) - 0.5f) * size.y, 0.0f));
  }

  std::optional<glm::vec3> CurrentAnchor() const {
    auto target = Folowee.lock();
    return target ? target->Anchor() : std::nullopt;
  }

  platform::Ref<platform::ui::Canvas> canvas_;
  bool following_ = false;
};

}  // namespace Cadmora::Ui
