/*
 * Queues actions until GameSceneLoaded arrives, then runs them in the order they were added; later
 * actions run inside the call that passes them.
 */
#include "framework/flow/game_started_awaiter.h"

#include "framework/flow/game_scene_loaded.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Game::Flow {

VANTRELS_REGISTER(GameStartedAwaiter, void).Interfaces<platform::di::IInitializable, platform::di::IDisposable>();

// The bus can outlive this service; never leave it a handler into a dead object.
GameStartedAwaiter::~GameStartedAwaiter() { Dispose(); }

void GameStartedAwaiter::Initialize() {
  // A second call keeps the existing subscription, whose token would otherwise be lost.
  if (token_) return;
  token_ = signalBus->Subscribe<GameSceneLoaded>([this] { OnGameSceneLoaded(); });
}

void GameStartedAwaiter::Dispose() {
  if (token_ && signalBus) signalBus->TryUnsubscribe(token_);
  // Clearing the token lets Dispose run again from the destructor without effect.
  token_ = {};
}

void GameStartedAwaiter::ExecuteAfterGameStarted(std::function<void()> action) {
  if (gameStarted_) {
    action();
    return;
  }
  pending_.push_back(std::move(action));
}

void GameStartedAwaiter::OnGameSceneLoaded() {
  // Set before the loop, so an action that registers another one runs it at once, ahead of those
  // still pending.
  gameStarted_ = true;
  while (!pending_.empty()) {
    auto action = std::move(pending_.front());
    pending_.pop_front();
    action();
  }
}

void GameStartedAwaiter::Reflect(platform::reflect::Reflector& r) { r.Inject(signalBus); }

}  // namespace NorwickGames::Game::Flow
