#pragma once
// The splash service: finds the splash view, shows it and removes it. Each of Show
// and Remove calls its callback once the view has finished.
#include <functional>

namespace NorwickGames::Game::Flow {

class ISplash {
 public:
  virtual ~ISplash() = default;
  virtual void Init() = 0;
  virtual void Show(std::function<void()> callback, float duration) = 0;
  virtual void Remove(std::function<void()> callback, float duration) = 0;
};

}  // namespace NorwickGames::Game::Flow
