#pragma once
// GameStartedAwaiter: runs actions once the "Game" scene has announced itself with
// GameSceneLoaded, or at once when that has already happened. The flag is set once
// and never cleared.
//
// An action that throws stops the run: its error goes to whoever fired the signal
// and the actions after it stay pending for the next firing. Each action leaves the
// list before it runs, so a later firing never runs an action a second time (had
// the list been kept whole until the end, the actions before the failing one would
// run again).
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "platform/di/services.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Game::Flow {

class GameStartedAwaiter : public platform::reflect::Reflectable,
                           public platform::di::IInitializable,
                           public platform::di::IDisposable {
 public:
  std::shared_ptr<platform::di::SignalBus> signalBus;

  ~GameStartedAwaiter() override;

  // Subscribes to GameSceneLoaded (when the container initialises its services).
  void Initialize() override;
  void Dispose() override;

  void ExecuteAfterGameStarted(std::function<void()> action);

  bool gameStarted() const { return gameStarted_; }
  size_t pendingCount() const { return pending_.size(); }

  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void OnGameSceneLoaded();

  std::deque<std::function<void()>> pending_;
  bool gameStarted_ = false;
  platform::di::SignalSubscriptionToken token_;
};

}  // namespace NorwickGames::Game::Flow
