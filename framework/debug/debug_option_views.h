/*
 * Declares a view for one option and a panel for a list of them, each as a template over the
 * option type with a runtime and a toggle version. The panel base does the work in Start and asks
 * its subclass for two things, the option list and the view template. The subclasses only hold
 * those injected or referenced objects and return them.
 */
#pragma once
// The views of debug options and the panels that list them. A runtime option is
// a slider over its range with the value beside it; a toggle option a switch. An
// option panel with no options removes itself when it starts.
#include <memory>
#include <vector>

#include "framework/debug/debug_options.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/di/di_container.h"

namespace platform {
// Forward declarations are enough here because these types appear only inside Ref; the source file
// includes their definitions.
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace platform

namespace Cadmora::Debug::DebugOptions {

template <class TOption>
class DebugOptionView : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> optionNameText;
  // Shared with the option list, so the option outlives whichever of the two goes first. Null
  // until Init.
  std::shared_ptr<TOption> Option;

  // Binds the view to an option and may be called again: the implementations replace their earlier
  // listener.
  virtual void Init(std::shared_ptr<TOption> option) = 0;
  // Goes through the control, so it has no effect when the control is missing.
  virtual void ResetToDefault() = 0;
  bool WantsFrameCalls() const override { return false; }
};

class RuntimeOptionView : public DebugOptionView<RuntimeOption> {
 public:
  platform::Ref<platform::ui::Slider> slider;
  platform::Ref<platform::ui::Text> optionValue;
  // The labels at the ends of the slider; the numeric limits are taken from the option.
  platform::Ref<platform::ui::Text> min;
  platform::Ref<platform::ui::Text> max;

  void Init(std::shared_ptr<RuntimeOption> option) override;
  void ResetToDefault() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void OnSliderChanged(float value);
  // Identifies the slider listener, for removal on a new Init and in OnDestroy.
  platform::ListenerToken listener_{};
};

class ToggleOptionView : public DebugOptionView<ToggleOption> {
 public:
  static int ToggleAnimation();  // the animator hash of "Toggle"

  platform::Ref<platform::ui::Toggle> toggle;
  platform::Ref<platform::anim::Animator> animator;

  void Init(std::shared_ptr<ToggleOption> option) override;
  void ResetToDefault() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void OnToggleChanged(bool value);
  platform::ListenerToken listener_{};
};

template <class TOption>
class DebugOptionsPanel : public platform::Component {
 public:
  std::weak_ptr<platform::di::DiContainer> Container;
  platform::Ref<platform::Transform> footer;
  platform::Ref<platform::ui::RectTransform> panelRect;

  // May return null; Start treats that like an empty list and destroys the panel's object.
  virtual DebugOptions<TOption>* Options() const = 0;
  // Start copies the object this view sits on, so it must carry a view of the same option type.
  virtual DebugOptionView<TOption>* ViewTemplate() const = 0;

  void Start() override;
  // Resets the views made by Start; those destroyed since then are skipped.
  void Reset();
  const std::vector<platform::Ref<DebugOptionView<TOption>>>& CurrentOptions() const { return currentOptions; }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  // References rather than owning pointers: the copies belong to the panel's transform as its
  // children.
  std::vector<platform::Ref<DebugOptionView<TOption>>> currentOptions;
};

class RuntimeOptionsPanel : public DebugOptionsPanel<RuntimeOption> {
 public:
  std::shared_ptr<RuntimeOptions> runtimeOptions;
  std::shared_ptr<RuntimeOptionView> runtimeOptionViewTemplate;
  // The returned pointer is borrowed; runtimeOptions keeps the list alive.
  DebugOptions<RuntimeOption>* Options() const override { return runtimeOptions.get(); }
  DebugOptionView<RuntimeOption>* ViewTemplate() const override { return runtimeOptionViewTemplate.get(); }
  void Reflect(platform::reflect::Reflector& r) override;
};

class ToggleOptionsPanel : public DebugOptionsPanel<ToggleOption> {
 public:
  std::shared_ptr<ToggleOptions> toggleOptions;
  std::shared_ptr<ToggleOptionView> toggleOptionViewTemplate;
  DebugOptions<ToggleOption>* Options() const override { return toggleOptions.get(); }
  DebugOptionView<ToggleOption>* ViewTemplate() const override { return toggleOptionViewTemplate.get(); }
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace Cadmora::Debug::DebugOptions
