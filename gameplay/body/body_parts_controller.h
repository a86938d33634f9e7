#pragma once
// BodyPartsController: keeps an enemy's health on two budgets. Every stuck item
// that takes effect (a hit of a part) spends the blister budget by its damage;
// every part that dies spends the priority budget by its priority. Health follows
// the smaller remaining fraction and never rises; when either budget runs out the
// enemy dies, once, by the falling death effect.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/body/body_part.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/toolkit/slicing/limb_slicer.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace NorwickGames::Vantrels {

// The entry that fires an enemy's effect state by its id.
class IEffectStateStarter {
 public:
  virtual ~IEffectStateStarter() = default;
  virtual bool TryFireEffectState(const std::string& effectStateId, bool fireUnsafe) = 0;
};

// Keeps the enemy's capsule collider off: the skinned body's own parts are hit instead.
class SkinnedCollisionHelper : public platform::Component {
 public:
  platform::Ref<platform::render::Renderer> skinnedMeshRenderer;
  platform::Ref<platform::Collider> meshCollider;

  void StartUpdatingCollider() {}
  void StopUpdating();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Start() override { StopUpdating(); }
};

class BodyPartsController : public platform::Component {
 public:
  std::shared_ptr<Drummel::LimbSlicer> Slicer;
  std::vector<platform::Ref<BodyPart>> bodyParts;
  int maxByBlister = 7;
  int maxByPriority = 2;
  platform::Ref<Characters::Common::Logic::DamageHandler> damageHandler;
  platform::Ref<platform::Component> enemyEffectsStarter;  // an IEffectStateStarter
  platform::Ref<SkinnedCollisionHelper> skinnedCollisionHelper;
  int currentByBlister = 0;
  int currentByPriority = 0;
  bool isDead = false;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Start() override;

 private:
  void HandleHit(BodyPart* part, int damage);
  void HandleDeath(BodyPart* part);
  void RecalculateHealth();
  void Die();
};

}  // namespace NorwickGames::Vantrels
