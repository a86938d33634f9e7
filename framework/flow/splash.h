#pragma once
// Splash: the splash service over the first active splash view of the loaded scenes.
// Init finds and keeps the view; without one there is nothing to show or remove, so
// Init fails, and with it the start-up step that asked for it.
#include <functional>

#include "framework/flow/i_splash.h"
#include "framework/flow/splash_view.h"
#include "platform/core/object.h"

namespace NorwickGames::Game::Flow {

class Splash : public ISplash {
 public:
  static constexpr const char* NoViewError = "Splash: there is no active SplashView in the loaded scenes";

  void Init() override;
  void Show(std::function<void()> callback, float duration) override;
  void Remove(std::function<void()> callback, float duration) override;
  // With a callback that does nothing.
  void Show(float duration);
  void Remove(float duration);

  // The view Init found (false before Init, or once the view is destroyed).
  const platform::Ref<SplashView>& view() const { return view_; }

 private:
  platform::Ref<SplashView> view_;
};

}  // namespace NorwickGames::Game::Flow
