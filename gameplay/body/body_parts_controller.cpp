/*
 * Turns hits and deaths of body parts into damage on the enemy's DamageHandler. Start subscribes
 * to the parts; HandleHit spends the blister budget, HandleDeath cuts the limb and spends the
 * priority budget, and both end in RecalculateHealth. A hit that kills a part passes through both
 * handlers, because the part raises OnHit and then OnDeath.
 */
#include "gameplay/body/body_parts_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels {

// Runs at Start and again at death; repeating it changes nothing.
void SkinnedCollisionHelper::StopUpdating() {
  if (auto* c = meshCollider.TryGet()) c->SetEnabled(false);
}

void SkinnedCollisionHelper::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("skinnedMeshRenderer", skinnedMeshRenderer);
  r.Ref("meshCollider", meshCollider);
}

void BodyPartsController::Start() {
  // Overwrites whatever values were loaded into the two current fields.
  currentByBlister = maxByBlister;
  currentByPriority = maxByPriority;
  for (auto& ref : bodyParts) {
    BodyPart* part = ref.TryGet();
    if (!part) continue;
    // The listeners hold a raw this, so the controller has to live as long as the parts can raise
    // events.
    part->OnDeath.AddListener([this](BodyPart* p) { HandleDeath(p); });
    part->OnHit.AddListener([this](BodyPart* p, int damage) { HandleHit(p, damage); });
    part->OnTouch.AddListener([](BodyPart*) {});
  }
}

void BodyPartsController::HandleHit(BodyPart*, int damage) {
  currentByBlister -= damage;
  if (currentByBlister <= 0 && !isDead) Die();
  RecalculateHealth();
}

void BodyPartsController::HandleDeath(BodyPart* part) {
  if (part->shouldSlice) {
    // Both values are taken once, because the normal is random and the blood and the cut have to
    // agree.
    glm::vec3 position = part->CalculateSlicePosition();
    glm::vec3 normal = part->CalculateNormal();
    part->Explode(position, normal);
    if (Slicer)
      Slicer->Slice(part->sliceableLimb.TryGet(), position, normal);
    else
      platform::Debug::LogError("BodyPartsController on '" + gameObject()->name() + "' has no limb slicer.");
  }
  // With the default budget of 2, two parts of priority 1 use it up, or one part of priority 2.
  currentByPriority -= part->priority;
  if (currentByPriority <= 0 && !isDead) Die();
  RecalculateHealth();
}

// Example: blister 5 of 7 is 0.71 and priority 1 of 2 is 0.5, so the target is 0.5; a handler at
// 75 of 100 then takes 25 damage.
void BodyPartsController::RecalculateHealth() {
  auto* handler = damageHandler.TryGet();
  // A maximum of zero counts as spent, which also avoids dividing by zero.
  float byBlister = maxByBlister > 0 ? static_cast<float>(currentByBlister) / static_cast<float>(maxByBlister) : 0.0f;
  float byPriority =
      maxByPriority > 0 ? static_cast<float>(currentByPriority) / static_cast<float>(maxByPriority) : 0.0f;
  // Budgets are not clamped, so an overspent one makes the target negative and the damage larger
  // than the health left.
  float target = std::min(byBlister, byPriority);
  float maxHealth = handler ? handler->MaxHealth() : 0.0f;
  float current = handler && maxHealth > 0.0f ? static_cast<float>(handler->CurrentHealth()) / maxHealth : 0.0f;
  platform::Debug::Log(platform::Format(" => currentByBlister {0} maxByBlister {1} ", currentByBlister, maxByBlister));
  platform::Debug::Log(platform::Format(" => newHp {0} currentHp {1} ", target, current));
  if (target > current || !handler) return;
  float damage = (current - target) * maxHealth;
  platform::Debug::Log(platform::Format(" => damage {0} damageHandler.MaxHealth {1} (currentHp - newHp) {2}", damage,
                                        maxHealth, current - target));
  // Rounded up, so 28.57 is passed on as 29.
  handler->HandleDamage(platform::CeilToInt(damage));
}

void BodyPartsController::Die() {
  platform::Debug::Log(" =>Die");
  if (auto* helper = skinnedCollisionHelper.TryGet()) helper->StopUpdating();
  // Set before the effect fires, so a hit or death raised from inside it cannot enter Die again.
  isDead = true;
  // The Ref holds a plain Component, so the interface is looked up at run time. An empty Ref and a
  // component without the interface both give null and reach the error below.
  auto* starter = dynamic_cast<IEffectStateStarter*>(enemyEffectsStarter.TryGet());
  if (starter)
    starter->TryFireEffectState("FallingDeathState", false);
  else
    platform::Debug::LogError("BodyPartsController on '" + gameObject()->name() + "' has no effects starter.");
}

void BodyPartsController::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(Slicer, {}, true);
  r.Ref("bodyParts", bodyParts);
  r.Field("maxByBlister", maxByBlister);
  r.Field("maxByPriority", maxByPriority);
  r.Ref("damageHandler", damageHandler);
  r.Ref("enemyEffectsStarter", enemyEffectsStarter);
  r.Ref("skinnedCollisionHelper", skinnedCollisionHelper);
  r.Field("currentByBlister", currentByBlister);
  r.Field("currentByPriority", currentByPriority);
  r.Field("isDead", isDead);
}

VANTRELS_REGISTER(SkinnedCollisionHelper, platform::Component);
VANTRELS_REGISTER(BodyPartsController, platform::Component);

}  // namespace NorwickGames::Vantrels
