/*
 * Switches the view's object and calls back before returning, so a caller that waits on the
 * callback must be ready beforehand; an empty callback is skipped.
 */
#include "framework/flow/simple_splash.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(SplashView, platform::Component);
VANTRELS_REGISTER(SimpleSplash, SplashView);

void SimpleSplash::Show(std::function<void()> callback, float) {
  gameObject()->SetActive(true);
  if (callback) callback();
}

void SimpleSplash::Remove(std::function<void()> callback, float) {
  gameObject()->SetActive(false);
  if (callback) callback();
}

}  // namespace NorwickGames::Game::Flow
