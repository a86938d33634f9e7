#pragma once
// EnemyCharacterView: the handle the rest of the game holds for an enemy, and a
// camera target while it lives. An enemy waits until the level enables it against a
// target, is active from then on, and dead for good once its health runs out.
//
// Enabling also makes the enemy's affect target active, so that the receiver plays
// the running effects of hits (burning, freezing and electric ticks): before that
// nothing would set it and those ticks would never hurt an enemy.
#include <cstdint>
#include <functional>
#include <memory>

#include "gameplay/body/ragdoll.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/enemies/camera_target.h"
#include "gameplay/enemies/enemy_effects_view.h"
#include "gameplay/enemies/entity_movement.h"
#include "gameplay/enemies/standard_enemy_animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Vantrels::Characters::Enemies {

namespace Logic {
// A marker that says "this object is an enemy"; it carries nothing.
class Enemy : public platform::Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};
}  // namespace Logic

namespace View {

enum class EnemyStatus : std::int32_t { IsWaiting = 0, IsActive = 1, IsDead = 2 };
enum class EnemyKind : std::int32_t { Common = 0, Jetpack = 1, Boss = 2 };

class EnemyCharacterView : public platform::Component, public Cameras::ICameraTarget {
 public:
  // "Structure"
  platform::Ref<Common::Logic::DamageHandler> damageHandler;
  platform::Ref<Quenby::Player::View::Ragdoll> ragdoll;
  platform::Ref<Standard::StandardEnemyAnimator> animator;
  platform::Ref<EntityMovement> movement;
  platform::Ref<EnemyEffectsView> effectsView;
  platform::Ref<platform::render::Renderer> render;

  EnemyStatus Status = EnemyStatus::IsWaiting;
  platform::Ref<platform::Transform> TargetViewTransform;
  EnemyKind Kind = EnemyKind::Common;

  platform::Event<> OnEnabledWith;
  platform::Event<EnemyCharacterView*> OnDied;

  Common::Logic::DamageHandler* DamageHandler() const { return damageHandler.TryGet(); }
  Quenby::Player::View::Ragdoll* Ragdoll() const { return ragdoll.TryGet(); }
  Standard::StandardEnemyAnimator* Animator() const { return animator.TryGet(); }
  EntityMovement* Movement() const { return movement.TryGet(); }
  EnemyEffectsView* EffectsView() const { return effectsView.TryGet(); }

  bool IsActive() const override { return Status != EnemyStatus::IsDead; }
  platform::Transform* GetViewTarget() override { return transform(); }

  void EnableWith(platform::Transform* target);
  // An absent material changes nothing.
  void UpdateMaterial(const std::shared_ptr<platform::render::Material>& material);

  void Awake() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void HandleDeath();

  platform::ListenerToken deathToken_;
};

}  // namespace View
}  // namespace NorwickGames::Vantrels::Characters::Enemies
