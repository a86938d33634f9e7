#pragma once
// A view of the debug overlay that takes one value (the panel's alpha, the
// button's visibility), and the controller that keeps the value and hands it to
// the view whenever both exist.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Cadmora::DebugPanel {

template <class T>
class DebugViewParameter : public platform::Component {
 public:
  virtual void ApplyValue(T value) = 0;
};

// TInstance names the view kind the controller serves (the panel, the button).
template <class TInstance, class TValue>
class DebugViewParameterController {
 public:
  virtual ~DebugViewParameterController() = default;

  void SetInstance(platform::Ref<DebugViewParameter<TValue>> view) {
    instance = std::move(view);
    Synchronize();
  }
  void SetNewAlpha(TValue newValue) {
    value = newValue;
    Synchronize();
  }
  TValue Value() const { return value; }

 private:
  void Synchronize() {
    if (auto* view = instance.TryGet()) view->ApplyValue(value);
  }

  platform::Ref<DebugViewParameter<TValue>> instance;
  TValue value{};
};

class DebugPanel;
class DebugButton;

class DebugPanelAlphaController final : public DebugViewParameterController<DebugPanel, float>,
                                        public platform::reflect::Reflectable {};
class DebugButtonVisibilityController final : public DebugViewParameterController<DebugButton, bool>,
                                              public platform::reflect::Reflectable {};

// Where the overlay remembers its last tab.
class LastTabIndexProvider final : public platform::reflect::Reflectable {
 public:
  static constexpr const char* Key = "DebugLastTabIndex";
};

}  // namespace Cadmora::DebugPanel
