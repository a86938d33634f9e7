/*
 * Waits for the first damage report from the handler, then sets the angry face and stops
 * listening. The subscription is taken in Start and given up through one method, used both by the
 * first hit and by teardown.
 */
#include "gameplay/enemies/first_hit_face_changer.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Brisbolt::Settings {

void FirstHitFaceChanger::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("handler", handler);
  r.Ref("enemyEffectsView", enemyEffectsView);
}

void FirstHitFaceChanger::Start() {
  Component::Start();
  auto* damage = handler.TryGet();
  // Without a handler nothing is subscribed, and the face is not changed by this component.
  if (!damage) return;
  subscription_ = damage->OnDamageTaken.AddListener([this](const auto&) { OnDamageTaken(); });
}

void FirstHitFaceChanger::OnDamageTaken() {
  // Comes before the view is looked up, so the first hit uses up the subscription even when there
  // is no view to change.
  Unsubscribe();
  auto* view = enemyEffectsView.TryGet();
  if (!view) return;
  if (auto* emotions = view->EmotionView.TryGet()) emotions->SetAngry();
}

void FirstHitFaceChanger::Unsubscribe() {
  if (!subscription_) return;
  // The handler may be gone first when the enemy is torn down as a whole.
  if (auto* damage = handler.TryGet()) damage->OnDamageTaken.RemoveListener(*subscription_);
  subscription_.reset();
}

void FirstHitFaceChanger::OnDestroy() {
  Unsubscribe();
  Component::OnDestroy();
}

}  // namespace NorwickGames::Brisbolt::Settings

VANTRELS_REGISTER(NorwickGames::Brisbolt::Settings::FirstHitFaceChanger, platform::Component);
