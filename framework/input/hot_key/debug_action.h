#pragma once
// Debug hot keys: an action that knows when it is triggered and what to run.
//   KeyboardAction        Alt and Ctrl held and Key went down in this frame.
//   MouseClickAction      the mouse press went down in this frame and every key of
//                         Keys is held (no keys: any press).
//   LeftMouseClickAction  the left button went down in this frame, and the above.
// Actions are injected when registered (IHotKeyDebug::RegisterAction), so a
// concrete action lists its injected members in Reflect.
#include <vector>

#include "platform/input/key.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Input::HotKey {

class DebugAction : public platform::reflect::Reflectable {
 public:
  virtual bool IsTriggered() const = 0;
  // What the hot key does.
  virtual void Action() = 0;
};

class KeyboardAction : public DebugAction {
 public:
  virtual platform::input::Key Key() const = 0;
  bool IsTriggered() const override;
};

class MouseClickAction : public DebugAction {
 public:
  virtual std::vector<platform::input::Key> Keys() const { return {}; }
  bool IsTriggered() const override;
};

class LeftMouseClickAction : public MouseClickAction {
 public:
  bool IsTriggered() const override;
};

}  // namespace NorwickGames::Input::HotKey
