/*
 * At Start the component looks up the button on its own object and subscribes a click handler to
 * it. Each click asks Options() and hands the result to the injected UiBuilder, which creates the
 * window. The button and the listener token are kept so that OnDestroy can undo that one
 * subscription.
 */
#pragma once
// WindowOpener<T>: a button that opens window T in the Local root, with Options
// when a subclass gives them.
#include <memory>

#include "framework/ui/ui_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/ui/button.h"

namespace NorwickGames::Shared::Ui::Components {

template <class T>
class WindowOpener : public platform::Component {
 public:
  std::shared_ptr<Cadmora::Ui::UiBuilder> UiBuilder;

  // Asked at every click rather than once at Start, so an override can build its options from the
  // state at that moment.
  virtual std::shared_ptr<Cadmora::Ui::IWindowOptions> Options() const { return nullptr; }

  void Reflect(platform::reflect::Reflector& r) override {
    platform::Component::Reflect(r);
    r.Inject(UiBuilder);
  }

  void Start() override {
    auto* button = GetComponent<platform::ui::Button>();
    if (!button) {
      platform::Debug::LogError("WindowOpener '" + gameObject()->name() + "' has no button on its object");
      return;
    }
    button_ = platform::Ref<platform::ui::Button>::FromThis(button);
    // The handler captures a raw this, so it must not outlive the component; the token is what
    // OnDestroy needs to remove it.
    listener_ = button->onClick().AddListener([this] {
      if (auto options = Options())
        UiBuilder->CreateWindow<T>(Cadmora::Ui::UiRootType::Local, options, false);
      else
        UiBuilder->CreateWindow<T>(Cadmora::Ui::UiRootType::Local, nullptr, false);
    });
  }

  void OnDestroy() override {
    if (auto* button = button_.TryGet()) button->onClick().RemoveListener(listener_);
  }

  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Ref<platform::ui::Button> button_;
  platform::ListenerToken listener_{};
};

}  // namespace NorwickGames::Shared::Ui::Components
