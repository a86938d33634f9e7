/*
 * Plays out an enemy's death as coroutine effect states. Most set the dead face, let PrepareModel
 * or a look helper dress the body, throw the ragdoll through PushRagdoll, and then break, stain or
 * dissolve the model. PushRagdoll hands its aim back so that the fracture can break at the same
 * point. A wait can outlast the level, which is why Refs are taken before it and asked again
 * afterwards. States built on DeadState stay incomplete until Exit, the transparent and skeleton
 * ones complete inside Enter, and the bump leaves completion to its subclasses.
 */
#include "gameplay/enemies/death_states/death_states.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/utils/scene_object_extensions.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "platform/async/delay.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/material.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

using platform::async::Task;

namespace {
// Stops the enemy's movement; a missing view or movement is passed over.
void InstantStop(const EntityEffectsState& state) {
  if (auto* view = state.CharacterView())
    if (auto* movement = view->Movement()) movement->InstantStop();
}
// Hides only the main body. The skeleton has a material controller of its own, which is not
// touched, and SkeletonDeathState relies on that.
void DisableMainRenderer(const EntityEffectsState& state) {
  if (auto* effects = state.EffectsView())
    if (auto* materials = effects->MaterialsController.TryGet()) materials->DisableRenderer();
}
std::string NameOf(const EntityEffectsState& state) { return state.gameObject()->name(); }
}  // namespace

// ---- dead ----

Task<void> DeadState::Enter() {
  if (auto* face = EffectStates::EffectLooks::Face(*this)) face->SetDead();
  // Exit leaves the flag true, so without this a state entered a second time would begin as
  // completed.
  SetIsCompleted(false);
  return Task<void>::CompletedTask();
}

Task<void> DeadState::Exit() {
  SetIsCompleted(true);
  return Task<void>::CompletedTask();
}

// ---- the ragdoll push ----

void RagdollPushFields::Reflect(platform::reflect::Reflector& r) {
  r.Field("applyRagdoll", applyRagdoll);
  r.Field("ragdollForce", ragdollForce);
  r.Field("ragdollDelay", ragdollDelay);
  r.Field("lerpRagdollForceDirection", lerpRagdollForceDirection);
  r.Field("lerpDirection", lerpDirection);
  r.Field("lerpValue", lerpValue);
}

// Chooses the point and direction of the push from the last initial attack or, failing that, from
// the body itself, and then blends the direction when asked.
RagdollPushAim AimRagdollPush(const EntityAffectsTarget* target, const platform::Bounds& bounds,
                              const glm::vec3& enemyForward, const RagdollPushFields& fields,
                              const std::string& owner) {
  RagdollPushAim aim;
  // Without a target a default record stands in; binding it to a const reference keeps the
  // temporary alive to the end of the function.
  const auto& last = target ? target->LastInitialAttackTaken : TakenAttack<Fighting::Logic::InitialAttack>{};
  // Both tests are needed: isDeath keeps an earlier, survived hit from aiming the push, and the
  // pointer is read just below.
  if (last.isDeath && last.attack) {
    aim.point = last.attack->point;
    aim.direction = last.attack->direction;
  } else {
    aim.point = bounds.center;
    // Pushes the enemy backwards, as if it had been struck from the front.
    aim.direction = -enemyForward;
  }
  if (fields.lerpRagdollForceDirection) {
    // Intended: the authored range reaches below 0, but only 0 .. 1 blends, and the
    // blend is not renormalised, so a half blend pushes with a shorter direction.
    const float t = std::clamp(fields.lerpValue, 0.0f, 1.0f);
    // At 0 the aim is unchanged and at 1 it is lerpDirection itself. Halfway between (0, 0, 1) and
    // (0, 1, 0) it is (0, 0.5, 0.5), about 0.71 long.
    const glm::vec3 blended = aim.direction + (fields.lerpDirection - aim.direction) * t;
    // The squared length is compared, so 1e-12 stands for a length of 1e-6. For example, (0, 0, 1)
    // and (0, 0, -1) at 0.5 give zero and are turned down. NaN or infinite authored values fail
    // the test as well and leave the unblended direction in place.
    if (glm::dot(blended, blended) > 1e-12f && std::isfinite(blended.x + blended.y + blended.z)) {
      aim.direction = blended;
    } else {
      // Opposite directions blended half-way leave nothing to push along.
      platform::Debug::LogWarning(owner + ": the blended push direction has no length; the unblended one is used.");
    }
  }
  return aim;
}

// Measures the view's object when there is one and the state's own otherwise, then hands over to
// the general overload.
Task<RagdollPushAim> PushRagdoll(const EntityEffectsState& state, const EntityAffectsTarget* target,
                                 RagdollPushFields fields) {
  auto* view = state.CharacterView();
  return PushRagdoll(view, view ? *view->gameObject() : *state.gameObject(), target, fields, NameOf(state));
}

// The view, the enemy and the target are read only before the delay; after it just the aim, which
// lives in the coroutine frame, is used. Keep it that way, since the enemy may be destroyed during
// the wait. The fields and the name are taken by value so that the frame owns them.
Task<RagdollPushAim> PushRagdoll(View::EnemyCharacterView* view, const platform::GameObject& enemy,
                                 const EntityAffectsTarget* target, RagdollPushFields fields, std::string owner) {
  const platform::Bounds bounds = Tools::SceneObjectExtensions::GetBounds(enemy);
  const RagdollPushAim aim = AimRagdollPush(target, bounds, enemy.transform()->forward(), fields, owner);
  // The aim is worked out before this test because a fracture needs its point even when no push is
  // wanted. This path also skips the delay.
  if (!fields.applyRagdoll) co_return aim;
  float force = fields.ragdollForce;
  // Written as a negated comparison so that NaN is caught too; infinity needs the second test. A
  // force of 0, -5 or NaN becomes 50.
  if (!(force > 0.0f) || !std::isfinite(force)) {
    platform::Debug::LogError(owner + ": ragdollForce " + std::to_string(force) + " is not a force; the default " +
                              std::to_string(RagdollPushFields::kDefaultForce) + " is used.");
    force = RagdollPushFields::kDefaultForce;
  }
  if (auto* ragdoll = view ? view->Ragdoll() : nullptr) {
    ragdoll->Push(aim.point, aim.direction, force);
  } else {
    platform::Debug::LogError(owner + ": the enemy has no ragdoll to push.");
  }
  // The wait does not depend on the ragdoll having been found, so the steps after it keep their
  // timing. A delay of zero or less goes on without suspending.
  if (fields.ragdollDelay > 0.0f) co_await platform::async::DelayRealtime(fields.ragdollDelay);
  co_return aim;
}

// ---- falling ----

Task<void> FallingDeathState::PrepareModel() { co_return; }

// Movement is stopped before the model is prepared, so the enemy does not walk on while
// PrepareModel is awaited.
Task<void> FallingDeathState::Enter() {
  co_await DeadState::Enter();
  InstantStop(*this);
  // Taken before the await, while the state surely exists. It lives in the coroutine frame and can
  // therefore still be asked once the state is gone.
  auto self = platform::Ref<FallingDeathState>::FromThis(this);
  co_await PrepareModel();
  if (!self.TryGet()) co_return;  // the level went while the model was prepared
  co_await PushRagdoll(*this, characterAffectTarget.TryGet(), push);
}

void FallingDeathState::Reflect(platform::reflect::Reflector& r) {
  DeadState::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  // The push fields are reflected at the same level as the state's own, so a new field here must
  // not reuse one of their names.
  push.Reflect(r);
  r.Field("applyFracture", applyFracture);
  r.Ref("customMainMaterial", customMainMaterial);
  r.Ref("customInsideMaterial", customInsideMaterial);
}

// ---- fracturing ----

void BreakFractureComponent(Drummel::MeshFracture& fracture, platform::Transform* piecesParent,
                            Quenby::Player::View::ModelMaterialsController* materials,
                            const MaterialAsset& insideMaterial, glm::vec3 point) {
  // FromThis is called only with a real transform; no parent becomes an empty Ref.
  fracture.piecesParent =
      piecesParent ? platform::Ref<platform::Transform>::FromThis(piecesParent) : platform::Ref<platform::Transform>();
  if (materials) {
    // Without an inside material the first material takes every main slot.
    if (insideMaterial)
      materials->ChangeMainMaterialsTo(insideMaterial);
    else if (auto first = materials->ActiveMaterial())
      materials->ChangeMainMaterialsTo(first);
  }
  // The point arrives in world space and is handed on in the component's local space. For an
  // unrotated, unscaled component at (2, 0, 0), the world point (3, 1, 0) becomes (1, 1, 0).
  fracture.Fracture(fracture.transform()->InverseTransformPoint(point));
}

// Uses the state as the owner to watch and passes its view as a Ref, so the loop can notice when
// either one goes.
Task<void> FractureEnemy(EntityEffectsState& state, glm::vec3 point, MaterialAsset customMainMaterial,
                         MaterialAsset customInsideMaterial) {
  return FractureEnemy(state, state.characterView, point, std::move(customMainMaterial),
                       std::move(customInsideMaterial));
}

Task<void> FractureEnemy(platform::Component& owner, platform::Ref<View::EnemyCharacterView> enemy, glm::vec3 point,
                         MaterialAsset customMainMaterial, MaterialAsset customInsideMaterial) {
  // The owner and the enemy are tracked separately because a caller need not live as long as the
  // enemy it breaks.
  auto self = platform::Ref<platform::Component>::FromThis(&owner);
  auto* view = enemy.TryGet();
  auto* effects = view ? view->EffectsView() : nullptr;
  if (!effects || !view) co_return;
  // Kept as a Ref and resolved anew for each component, since the controller may disappear during
  // one of the waits.
  auto materials = effects->MaterialsController;
  if (auto* main = materials.TryGet(); main && customMainMaterial) main->ChangeMainMaterialsTo(customMainMaterial);
  // The components are gathered as Refs before the first wait, because raw pointers could dangle
  // after it. One destroyed in the meantime is skipped without a delay.
  std::vector<platform::Ref<Drummel::MeshFracture>> fractures;
  for (auto* fracture : effects->GetFractureGeometries())
    fractures.push_back(platform::Ref<Drummel::MeshFracture>::FromThis(fracture));
  for (auto& ref : fractures) {
    auto* fracture = ref.TryGet();
    if (!fracture) continue;
    BreakFractureComponent(*fracture, view->transform()->parent(), materials.TryGet(), customInsideMaterial, point);
    // The wait follows each break, the last included: three components break at about 0, 0.1 and
    // 0.2 s, and the task ends at about 0.3 s.
    co_await platform::async::DelayRealtime(0.1);
    // A level unload may have destroyed the enemy during the wait.
    if (!self.TryGet()) co_return;
    // Fetched again because the next round reads the view's parent.
    view = enemy.TryGet();
    if (!view) co_return;
  }
}

Task<void> FracturingDeathState::PrepareModel() { co_return; }

// The order is the dead face, the subclass's look, the push with its delay, then the fracture.
// Subclasses change only PrepareModel and keep this sequence.
Task<void> FracturingDeathState::Enter() {
  co_await DeadState::Enter();
  auto self = platform::Ref<FracturingDeathState>::FromThis(this);
  co_await PrepareModel();
  if (!self.TryGet()) co_return;
  // The point is fixed before the delay, so the fracture breaks where the push was aimed even if
  // the body has moved since.
  const RagdollPushAim aim = co_await PushRagdoll(*this, characterAffectTarget.TryGet(), push);
  // The Ref is asked first so that applyFracture is not read from a destroyed state.
  if (!self.TryGet() || !applyFracture) co_return;
  co_await FractureEnemy(*this, aim.point, customMainMaterial, customInsideMaterial);
}

void FracturingDeathState::Reflect(platform::reflect::Reflector& r) {
  DeadState::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  push.Reflect(r);
  r.Field("applyFracture", applyFracture);
  r.Ref("customMainMaterial", customMainMaterial);
  r.Ref("customInsideMaterial", customInsideMaterial);
}

// ---- pushing ----

Task<void> FirePushingDeathState::PrepareModel() {
  // Called by FracturingDeathState::Enter before the push, so the body already burns when it is
  // thrown.
  EffectStates::EffectLooks::Burning(*this, burningFxTemplate, burningMaterial);
  co_return;
}

void FirePushingDeathState::Reflect(platform::reflect::Reflector& r) {
  FracturingDeathState::Reflect(r);
  r.Ref("burningFxTemplate", burningFxTemplate);
  r.Ref("burningMaterial", burningMaterial);
}

Task<void> IcePushingDeathState::PrepareModel() {
  // The change of speed is started and not awaited, so it cannot hold up the frozen look or the
  // push that follows.
  if (auto* view = CharacterView())
    if (auto* movement = view->Movement()) platform::async::Forget(movement->ChangeMovesSpeedMultiplierTo(0.0f));
  EffectStates::EffectLooks::Frozen(*this, frozenMaterial);
  co_return;
}

void IcePushingDeathState::Reflect(platform::reflect::Reflector& r) {
  FracturingDeathState::Reflect(r);
  r.Ref("frozenMaterial", frozenMaterial);
}

Task<void> ThunderPushingDeathState::PrepareModel() {
  EffectStates::EffectLooks::Electric(*this, electroFxTemplate, baseFxTemplate, bodyEffectMaterial,
                                      skeletonEffectMaterial);
  co_return;
}

void ThunderPushingDeathState::Reflect(platform::reflect::Reflector& r) {
  FracturingDeathState::Reflect(r);
  r.Ref("electroFxTemplate", electroFxTemplate);
  r.Ref("baseFxTemplate", baseFxTemplate);
  r.Ref("bodyEffectMaterial", bodyEffectMaterial);
  r.Ref("skeletonEffectMaterial", skeletonEffectMaterial);
}

// ---- transparent ----

Task<void> TransparentDeathState::Enter() {
  // DeadState is not involved here: its Enter would mark the state incomplete, while this one has
  // to complete at once.
  if (auto* object = head.TryGet()) object->SetActive(false);
  InstantStop(*this);
  DisableMainRenderer(*this);
  // Completes at once: the machine returns to the default state, which leaves the
  // hidden body as it is.
  SetIsCompleted(true);
  return Task<void>::CompletedTask();
}

void TransparentDeathState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Ref("head", head);
}

// ---- poisoned ----

Task<void> PoisonedDeathState::PrepareModel() { co_return; }

// The push and its delay come first; the poisoned material and the spot appear only after them.
Task<void> PoisonedDeathState::Enter() {
  co_await DeadState::Enter();
  auto self = platform::Ref<PoisonedDeathState>::FromThis(this);
  co_await PrepareModel();
  if (!self.TryGet()) co_return;
  co_await PushRagdoll(*this, characterAffectTarget.TryGet(), push);
  if (!self.TryGet()) co_return;  // the level went during the push delay
  // Looked up after the last wait, so no pointer from before it is used.
  auto* effects = EffectsView();
  if (!effects) co_return;
  if (auto* materials = effects->MaterialsController.TryGet(); materials && customMainMaterial)
    materials->ChangeMainMaterialsTo(customMainMaterial);
  if (spotFxTemplate) {
    // The old particles go first, as the reverse order would remove the new spot too. Without a
    // spot template they are left alone.
    effects->RemoveAllParticles();
    effects->SpawnParticles(spotFxTemplate, effects->BaseParticlesPlaceholder);
  }
}

void PoisonedDeathState::Reflect(platform::reflect::Reflector& r) {
  DeadState::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  push.Reflect(r);
  r.Ref("customMainMaterial", customMainMaterial);
  r.Ref("spotFxTemplate", spotFxTemplate);
}

// ---- dissolve ----

void ShowDissolveLook(View::EnemyEffectsView& effects, const ParticlesTemplate& shouldersFx,
                      const ParticlesTemplate& headFx, const ParticlesTemplate& bodyFx,
                      const MaterialAsset& targetMainMaterial, const MaterialAsset& targetSkeletonMaterial) {
  if (shouldersFx) {
    effects.SpawnParticles(shouldersFx, effects.LeftElbowParticlesPlaceholder);
    effects.SpawnParticles(shouldersFx, effects.RightElbowParticlesPlatPlaceholder);
  }
  if (headFx) effects.SpawnParticles(headFx, effects.HeadParticlesPlaceholder);
  if (bodyFx) effects.SpawnParticles(bodyFx, effects.BodyParticlesPlaceholder);
  // A copy: the body wears it as its own.
  if (auto* materials = effects.MaterialsController.TryGet(); materials && targetMainMaterial)
    materials->ChangeMainMaterialsTo(platform::render::Material::Instantiate(*targetMainMaterial));
  // The skeleton is given the asset itself, with no instance made as for the body.
  if (auto* skeleton = effects.SkeletonMaterialsController.TryGet(); skeleton && targetSkeletonMaterial)
    skeleton->ChangeMainMaterialsTo(targetSkeletonMaterial);
}

// Works through the enemy's dissolve controller, waits until it reaches its maximum, and only then
// hides the body.
Task<void> DissolveAway(platform::Component& owner, platform::Ref<View::EnemyCharacterView> enemy, std::string name) {
  auto self = platform::Ref<platform::Component>::FromThis(&owner);
  auto* view = enemy.TryGet();
  auto* effects = view ? view->EffectsView() : nullptr;
  auto controller =
      effects ? effects->DissolveController : platform::Ref<Quenby::Player::View::MaterialParameterController>();
  auto* dissolve = controller.TryGet();
  // Returning here leaves the body visible and its particles running, since nothing has been
  // dissolved.
  if (!dissolve) {
    platform::Debug::LogError(name + ": the enemy has no dissolve controller; it is not dissolved.");
    co_return;
  }
  co_await dissolve->ChangeToMax();
  // The level may have gone while the body dissolved.
  if (!self.TryGet()) co_return;
  // Both pointers date from before the wait, so they are resolved again; the enemy may have gone
  // although the owner is still there.
  view = enemy.TryGet();
  effects = view ? view->EffectsView() : nullptr;
  if (!effects) co_return;
  // The dissolve reaches only the body's own slot; the face slot layered under the
  // same triangles would be left behind as a dark husk. Dissolved means gone.
  if (auto* materials = effects->MaterialsController.TryGet()) materials->DisableRenderer();
  // Removed last, so the particles stay with the body for the whole dissolve.
  effects->RemoveAllParticles();
}

Task<void> DissolveDeathState::Enter() {
  co_await DeadState::Enter();
  auto self = platform::Ref<DissolveDeathState>::FromThis(this);
  // The look goes on before the push, so the particles and materials are already there when the
  // ragdoll is thrown.
  if (auto* effects = EffectsView())
    ShowDissolveLook(*effects, shouldersFx, headFx, bodyFx, targetMainMaterial, targetSkeletonMaterial);
  // By default applyRagdoll is off here, so this returns without waiting and a dissolve starts
  // straight away. With it on, the default delay puts 0.5 s in between.
  co_await PushRagdoll(*this, characterAffectTarget.TryGet(), push);
  if (!useDissolve || !self.TryGet()) co_return;
  auto* view = CharacterView();
  // A missing view is passed on as an empty Ref, and DissolveAway then logs the error.
  co_await DissolveAway(
      *this, view ? platform::Ref<View::EnemyCharacterView>::FromThis(view) : platform::Ref<View::EnemyCharacterView>(),
      NameOf(*this));
}

void DissolveDeathState::Reflect(platform::reflect::Reflector& r) {
  DeadState::Reflect(r);
  r.Ref("characterAffectTarget", characterAffectTarget);
  r.Ref("targetMainMaterial", targetMainMaterial);
  r.Ref("targetSkeletonMaterial", targetSkeletonMaterial);
  r.Ref("shouldersFx", shouldersFx);
  r.Ref("headFx", headFx);
  r.Ref("bodyFx", bodyFx);
  // Placed between bodyFx and useDissolve to follow the order in which the members are declared.
  push.Reflect(r);
  r.Field("useDissolve", useDissolve);
}

// ---- skeleton ----

Task<void> SkeletonDeathState::Enter() {
  if (auto* face = EffectStates::EffectLooks::Face(*this)) face->SetElectrocuted();
  InstantStop(*this);
  DisableMainRenderer(*this);
  if (auto* effects = EffectsView())
    if (auto* skeleton = effects->SkeletonMaterialsController.TryGet(); skeleton && skeletonEffectMaterial)
      skeleton->ChangeMainMaterialsTo(skeletonEffectMaterial);
  // Set before the push is awaited, so completion does not wait for ragdollDelay.
  SetIsCompleted(true);
  // Nothing of the state is read after this await, so no Ref to it is needed.
  co_await PushRagdoll(*this, characterAffectTarget.TryGet(), push);
}

void SkeletonDeathState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Ref("skeletonEffectMaterial", skeletonEffectMaterial);
  r.Ref("characterAffectTarget", characterAffectTarget);
  push.Reflect(r);
}

// ---- bumping ----

Task<void> BumpingDeathState::Enter() {
  // Starts the swelling and returns without waiting for it. Without a view no tween is made and
  // neither hook runs.
  auto* view = CharacterView();
  if (!view) co_return;
  platform::Transform* body = view->transform();
  // The target is relative to the current scale, so an enemy at 0.5 swells to 0.9 with the default
  // multiplier of 1.8.
  bumpTween = platform::tween::DOScale(body, body->localScale() * scaleMultiplier, bumpDuration)
                  .SetEase(bumpEase)
                  .SetTarget(body);
  // The callback captures a raw this, so the weak pointer tells it whether the state still exists.
  // OnDestroy kills the tween as well.
  std::weak_ptr<platform::Object> self = weak_from_this();
  bumpTween.OnComplete([this, self] {
    if (self.lock()) OnBumpEnded();
  });
  // Called after the completion callback is in place. The base version clears the completed flag,
  // so overrides have to call it.
  OnBumpStarted();
  co_return;
}

// Leaving waits for the rest of the swelling: with the default 0.35 s, an exit after 0.1 s takes
// about 0.25 s more.
Task<void> BumpingDeathState::Exit() { co_await bumpTween.AwaitCompletion(); }

void BumpingDeathState::Reflect(platform::reflect::Reflector& r) {
  EntityEffectsState::Reflect(r);
  r.Field("bumpDuration", bumpDuration);
  r.Field("bumpEase", bumpEase);
  r.Field("scaleMultiplier", scaleMultiplier);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates

// T is looked up in DeathStates but B only in Standard, so B must carry its own namespace; that
// lets a base come from EffectsMachine too.
#define VANTRELS_DEATH_STATE(T, B)                                                         \
  VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::T, \
                    NorwickGames::Vantrels::Characters::Enemies::Standard::B)
// The behaviour machine has a DeadState of its own: the two go by their full names.
VANTRELS_REGISTER_AS(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::DeadState,
                     NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EntityEffectsState,
                     "NorwickGames.Vantrels.Characters.Enemies.Standard.DeathStates.DeadState");
VANTRELS_DEATH_STATE(FallingDeathState, DeathStates::DeadState);
VANTRELS_DEATH_STATE(FracturingDeathState, DeathStates::DeadState);
// The base named is the direct one, so the elemental deaths go under FracturingDeathState and not
// under DeadState.
VANTRELS_DEATH_STATE(FirePushingDeathState, DeathStates::FracturingDeathState);
VANTRELS_DEATH_STATE(IcePushingDeathState, DeathStates::FracturingDeathState);
VANTRELS_DEATH_STATE(ThunderPushingDeathState, DeathStates::FracturingDeathState);
VANTRELS_DEATH_STATE(TransparentDeathState, EffectsMachine::EntityEffectsState);
VANTRELS_DEATH_STATE(PoisonedDeathState, DeathStates::DeadState);
VANTRELS_DEATH_STATE(DissolveDeathState, DeathStates::DeadState);
VANTRELS_DEATH_STATE(SkeletonDeathState, EffectsMachine::EntityEffectsState);
VANTRELS_DEATH_STATE(BumpingDeathState, EffectsMachine::EntityEffectsState);
