/*
 * Forwards show and remove requests to the view that Init found, so Init must succeed first.
 */
#include "framework/flow/splash.h"

#include <stdexcept>

#include "platform/core/find_objects.h"

namespace NorwickGames::Game::Flow {

void Splash::Init() {
  SplashView* found = platform::FindObjectOfType<SplashView>(false);
  if (!found) throw std::runtime_error(NoViewError);
  // Kept as a handle, not a raw pointer, so a view destroyed later can be detected.
  view_ = platform::Ref<SplashView>::FromThis(found);
  found->Init();
}

// A view destroyed since Init is reported by the handle (MissingReferenceError).
void Splash::Show(std::function<void()> callback, float duration) { view_->Show(std::move(callback), duration); }
void Splash::Remove(std::function<void()> callback, float duration) { view_->Remove(std::move(callback), duration); }
// Passes an empty lambda, not a null function, so a view may call it unchecked.
void Splash::Show(float duration) {
  Show([] {}, duration);
}
void Splash::Remove(float duration) {
  Remove([] {}, duration);
}

}  // namespace NorwickGames::Game::Flow
