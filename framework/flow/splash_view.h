#pragma once
// The scene side of the splash: a view that prepares itself, shows and hides, and
// reports the end of each through the callback it is given.
#include <functional>

#include "platform/core/component.h"

namespace NorwickGames::Game::Flow {

class SplashView : public platform::Component {
 public:
  virtual void Init() = 0;
  virtual void Show(std::function<void()> callback, float duration) = 0;
  virtual void Remove(std::function<void()> callback, float duration) = 0;

  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Game::Flow
