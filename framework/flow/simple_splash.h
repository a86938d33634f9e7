#pragma once
// The splash view that appears and disappears at once: its object is switched on or
// off and the callback is called in the same call. The duration is not used.
#include "framework/flow/splash_view.h"

namespace NorwickGames::Game::Flow {

class SimpleSplash : public SplashView {
 public:
  void Init() override {}
  void Show(std::function<void()> callback, float duration) override;
  void Remove(std::function<void()> callback, float duration) override;
};

}  // namespace NorwickGames::Game::Flow
