#pragma once
// Window: a screen of the game, made from the template "UI/" + its class name by
// UiBuilder and shown, hidden and closed through its UiFader.
//
//   Show   activates the object, raises Opening, fades in; then IsHidden = false,
//          Opened, OnWindowOpened.
//   Hide   IsHidden = true, fades out, then deactivates the object; the window
//          stays open (in the builder's list).
//   Close  (not for a static window) BeforeClosing, Closing, fades out; then
//          Closed and the object is destroyed.
//
// A window that leaves without closing (destroyed from outside, or a duplicate
// pop-up that removes itself) raises Discarded once instead, so whoever tracks
// open windows, and the background spawned for it, can let go of it. A window
// whose fader has gone finishes its fades at once rather than never.
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "framework/ui/faders/ui_fader.h"
#include "framework/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/di/type_names.h"

namespace Cadmora::Ui {

// Marker of a window's options record.
class IWindowOptions {
 public:
  virtual ~IWindowOptions() = default;
};

// Raised for a window class that has no template.
class WindowNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An annotation of a window class; kept as data, nothing reads it.
struct WindowMetaAttribute {
  std::string Id;
};

class Window : public UiElement {
 public:
  platform::Event<> Opening;
  platform::Event<> Opened;
  platform::Event<> Closing;
  platform::Event<> Closed;
  platform::Event<> Discarded;

  bool showBackground = false;
  bool ShowBack() const { return showBackground; }
  UiFader* Fader();

  virtual bool CloseOnBackgroundClick() const { return false; }
  virtual bool TransparentBack() const { return false; }
  virtual bool IsStatic() const { return false; }
  virtual bool IsPopup() const { return false; }
  virtual void OnWindowOpened() {}
  virtual void Hide();
  virtual void BeforeClosing() {}
  // The base takes no options: it logs an error and shows nothing. Returns
  // whether the window was shown.
  virtual bool ShowWithOptions(std::shared_ptr<IWindowOptions> options);

  void Show();
  void Close();
  // Whether Close has begun (Closing raised), or the window was discarded.
  bool IsClosing() const { return closing_; }
  bool IsDiscarded() const { return discarded_; }

  // Places the window over a point of the world (through the main camera).
  void AnchorToPoint(const glm::vec3& point);

  // The window's text form, "Name (Type)".
  std::string ToString() const;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  // Takes the window off the screen for good, at once and without closing:
  // Discarded is raised now, the object is destroyed at the end of the frame.
  void Discard();

 private:
  void RaiseDiscarded();
  platform::Ref<UiFader> fader_;
  bool closing_ = false;
  bool discarded_ = false;
};

// Window<TOptions>: a window filled from an options record by Prepare. (C++ will
// not let a class and a class template share the name Window.)
template <class TOptions>
class WindowOf : public Window {
  static_assert(std::is_base_of_v<IWindowOptions, TOptions>);

 public:
  std::shared_ptr<TOptions> Options;

  virtual std::shared_ptr<TOptions> DefaultOptions() const { return std::make_shared<TOptions>(); }
  virtual bool ViewModelRequired() const { return true; }
  virtual void Prepare() = 0;

  bool ShowWithOptions(std::shared_ptr<IWindowOptions> options) override {
    if (!options) options = DefaultOptions();
    auto typed = std::dynamic_pointer_cast<TOptions>(options);
    if (!typed) {
      const IWindowOptions& given = *options;
      platform::Debug::LogError("Error while opening window " + ToString() + ": options must have type " +
                                platform::di::FullTypeName(typeid(TOptions)) + " but have " +
                                platform::di::FullTypeName(typeid(given)));
      return false;
    }
    Options = std::move(typed);
    Show();
    Prepare();
    return true;
  }
};

}  // namespace Cadmora::Ui
