#pragma once
// Small tools for testers and for the debug panel's components: a frame-rate
// label, hiding the debug button or a UI root, a quality level drop-down and a
// slow spinner.
#include "framework/ui/ui_root.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform::ui {
class Button;
class Dropdown;
class Text;
}  // namespace platform::ui

namespace NorwickGames::Quenby::Ui::Debug {

class FrameCounter : public platform::Component {
 public:
  bool displayFps = true;
  platform::Ref<platform::ui::Text> fpsPlaceholder;
  bool displayFrameTime = true;
  platform::Ref<platform::ui::Text> frameTimePlaceholder;

  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Quenby::Ui::Debug

namespace NorwickGames::Quenby::Debug {

class HideDebugComponent : public platform::Component {
 public:
  void Hide() { SetAlpha(0.0f); }
  void Show() { SetAlpha(1.0f); }
  bool WantsFrameCalls() const override { return false; }

 private:
  static void SetAlpha(float alpha);
};

}  // namespace NorwickGames::Quenby::Debug

namespace NorwickGames::Shared::Debug {

class HideUIComponent : public platform::Component {
 public:
  Cadmora::Ui::UiRootType targetUiRootType = Cadmora::Ui::UiRootType::Local;
  // The template's buttons for Hide and Show (optional).
  platform::Ref<platform::ui::Button> hideButton;
  platform::Ref<platform::ui::Button> showButton;

  void Hide() { SetAlpha(0.0f); }
  void Show() { SetAlpha(1.0f); }
  void Start() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void SetAlpha(float alpha) const;
  platform::ListenerToken hideToken_{}, showToken_{};
};

class QualitySettingsDropdownSelector : public platform::Component {
 public:
  platform::Ref<platform::ui::Dropdown> dropdownList;

  void Awake() override;
  void OnDestroy() override;
  void OnDropdownItemSelected(int newIndex);
  int CurrentQualityIndex() const { return currentQualityIndex; }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  int currentQualityIndex = 0;
};

}  // namespace NorwickGames::Shared::Debug

// One degree per second of game time about the world's vertical axis.
class RotateY : public platform::Component {
 public:
  void Update() override;
};
