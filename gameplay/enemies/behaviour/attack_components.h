#pragma once
// The parts of an enemy's attacks that are not states: the attack rows and the
// selector that picks one and says where to stand for it, the listener of the
// shooting clip's indexed events, the missile salvo, the jetpack rise of flying
// enemies and an attacking trigger.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/enemies/trigger_filter.h"
#include "gameplay/toolkit/view/event_wrapper.h"
#include "gameplay/weapons_core/attack_setup.h"
#include "platform/anim/animation_event_receiver.h"
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/tween/ease.h"

namespace NorwickGames::Vantrels::Characters::Enemies::View {

// One attack of an enemy (not the weapons' setup of the same name).
struct AttackSetup : platform::reflect::Reflectable {
  std::int32_t attackType = 0;  // chooses the clip through "AttackType"
  float attackDistance = 0.0f;  // from the target; negative: where the enemy stands
  std::int32_t damage = 0;
  void Reflect(platform::reflect::Reflector& r) override;
};

class EntityAttackSelector : public platform::Component {
 public:
  platform::Ref<EnemyCharacterView> entityView;  // "Structure"
  std::vector<AttackSetup> attackSetups;         // "Setups"
  float additionalAttackDistance = 1.0f;

  const AttackSetup& LastSelectedSetup() const { return lastSelectedSetup_; }
  // A uniformly random row; an empty list is an error of the template (the row
  // stays as it was).
  void SelectNewAttackSetup();
  // On the line from the target to the enemy's body, the row's distance (plus the
  // additional one) from the target. A body sitting on its target gives the
  // target's own position, never NaN.
  glm::vec3 GetAttackPointFor(const glm::vec3& currentPosition) const;

  void Start() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  AttackSetup lastSelectedSetup_;
};

class MultipleAttacksListener : public platform::Component, public platform::anim::AnimationEventReceiver {
 public:
  Quenby::Player::EventWrapper<int> AttackEventWrapper;

  void OnAttackPerformed(int attackIndex) { AttackEventWrapper.Invoke(attackIndex); }
  bool OnAnimationEvent(const platform::anim::AnimationEvent& event) override;
  bool WantsFrameCalls() const override { return false; }
};

class MultipleMissileShooter : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Transform>> shootingAnchors;  // "Structure"
  // A template carrying a DirectMissilesLauncher ("Resources").
  std::shared_ptr<platform::GameObject> missileTemplate;
  Weapons::AttackSetup directHitSetup;  // "Attack settings"

  // Fire and forget. An index outside the anchors is an error of the template: it
  // is logged and no shot is made.
  void Shoot(int missileIndex, const glm::vec3& directionPoint);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::async::Task<void> ShootAsync(int missileIndex, glm::vec3 directionPoint);
};

class JetpackRising : public platform::Component {
 public:
  platform::Ref<EnemyCharacterView> character;  // "Structure"
  float riseHeight = 8.0f;                      // "Settings"
  float maxDeltaAngle = 15.0f;                  // degrees
  float riseTime = 3.0f;
  platform::tween::Ease riseEase = platform::tween::Ease::OutQuad;

  void Rise();

  void Awake() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::ListenerToken enabledToken_;
};

class AttackingTrigger : public platform::Component {
 public:
  std::unique_ptr<ITriggerFilter> triggerFilter;

  template <class T>
  void StartAttack(std::function<void(T*)> onApproved) {
    triggerFilter = std::make_unique<TriggerFilter<T>>(std::move(onApproved));
  }
  void EndAttack() { triggerFilter.reset(); }

  void OnTriggerEnter(platform::Collider* other) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::View
