/*
 * Listens to the application's pause and quit events from OnEnable to OnDisable, logging each
 * notice before passing it on through its own event. The two tokens link the pair: OnEnable stores
 * them, and OnDisable uses them to remove the same listeners.
 */
#include "framework/tools/lifecycle/pause_tracker.h"

#include "platform/core/application.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(PauseTracker, platform::Component);

void PauseTracker::OnEnable() {
  // The listener captures this, so it has to be removed before the tracker goes away.
  pauseToken_ = platform::Application::pauseChanged().AddListener([this](bool paused) { OnApplicationPause(paused); });
  quitToken_ = platform::Application::quitting().AddListener([this] { OnApplicationQuit(); });
}

void PauseTracker::OnDisable() {
  platform::Application::pauseChanged().RemoveListener(pauseToken_);
  platform::Application::quitting().RemoveListener(quitToken_);
  pauseToken_ = {};
  quitToken_ = {};
}

void PauseTracker::OnApplicationPause(bool paused) {
  platform::Debug::Log(platform::Format("Application paused <color=blue>{0}</color>", paused));
  ApplicationPause.Invoke(paused);
}

void PauseTracker::OnApplicationQuit() {
  platform::Debug::Log("Application quitting");
  ApplicationQuitting.Invoke();
}

}  // namespace NorwickGames::Tools
