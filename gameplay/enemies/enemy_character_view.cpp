/*
 * Keeps an enemy's status and announces its changes. Awake subscribes to the damage handler's
 * death event, EnableWith moves the enemy to active, and the death callback moves it to dead; each
 * change is stored before its event goes out. OnDestroy hands back the death token.
 */
#include "gameplay/enemies/enemy_character_view.h"

#include "gameplay/enemies/entity_affects_target.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

VANTRELS_ENUM_NAMES(EnemyStatus, {{EnemyStatus::IsWaiting, "IsWaiting"},
                                  {EnemyStatus::IsActive, "IsActive"},
                                  {EnemyStatus::IsDead, "IsDead"}});
VANTRELS_ENUM_NAMES(EnemyKind,
                    {{EnemyKind::Common, "Common"}, {EnemyKind::Jetpack, "Jetpack"}, {EnemyKind::Boss, "Boss"}});

void EnemyCharacterView::Awake() {
  Component::Awake();
  // An enemy without a damage handler gets no death callback, so HandleDeath never runs for it.
  if (auto* handler = damageHandler.TryGet()) {
    std::weak_ptr<platform::Object> self = weak_from_this();
    deathToken_ = handler->OnDeath.AddListener([this, self] {
      if (self.lock()) HandleDeath();
    });
  }
}

void EnemyCharacterView::EnableWith(platform::Transform* target) {
  TargetViewTransform = platform::Ref<platform::Transform>::FromThis(target);
  Status = EnemyStatus::IsActive;
  // The affect target is looked up on the same object and may be absent. It is switched on before
  // the event, so listeners already find it active.
  if (auto* affects = GetComponent<Standard::EntityAffectsTarget>()) affects->SetIsActiveTarget(true);
  OnEnabledWith.Invoke();
}

void EnemyCharacterView::HandleDeath() {
  // Status changes first, so a listener of OnDied that asks IsActive already gets false.
  Status = EnemyStatus::IsDead;
  OnDied.Invoke(this);
}

void EnemyCharacterView::UpdateMaterial(const std::shared_ptr<platform::render::Material>& material) {
  if (!material) return;
  if (auto* renderer = render.TryGet()) renderer->SetMaterial(material);
}

void EnemyCharacterView::OnDestroy() {
  if (auto* handler = damageHandler.TryGet(); handler && deathToken_) handler->OnDeath.RemoveListener(deathToken_);
  deathToken_ = {};
  Component::OnDestroy();
}

void EnemyCharacterView::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("damageHandler", damageHandler);
  r.Ref("ragdoll", ragdoll);
  r.Ref("animator", animator);
  r.Ref("movement", movement);
  r.Ref("effectsView", effectsView);
  r.Ref("render", render);
  r.Field("Kind", Kind);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Logic::Enemy, platform::Component);
VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::View::EnemyCharacterView, platform::Component);
