#pragma once
// PauseTracker: re-raises the application's pause and quit notices as events of a
// scene component, with a log line for each. Like the engine's own messages, only a
// tracker that is active and enabled hears them.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace NorwickGames::Tools {

class PauseTracker : public platform::Component {
 public:
  platform::Event<bool> ApplicationPause;  // true when paused, false when resumed
  platform::Event<> ApplicationQuitting;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

 private:
  platform::ListenerToken pauseToken_;
  platform::ListenerToken quitToken_;
};

}  // namespace NorwickGames::Tools
