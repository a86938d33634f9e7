/*
 * Puts the burning, frozen and electric looks on an enemy and takes their parts off again, for use
 * by several effect states. Each function reaches the enemy through the state's effects view and
 * skips a part that is missing, so an enemy without a face or a controller still gets the rest.
 * The functions keep no record of what they applied: the state that put on a look has to call the
 * matching calls that undo it.
 */
#include "gameplay/enemies/effect_states/effect_states.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates::EffectLooks {

namespace {
View::EnemyEffectsView* EffectsOf(const EntityEffectsState& state) { return state.EffectsView(); }

// The list holds pointers to the placeholders, so the references themselves are not copied into
// it.
void SpawnAt(View::EnemyEffectsView& effects, const ParticlesTemplate& fx,
             std::initializer_list<const platform::Ref<View::ParticlesPlaceholder>*> spots) {
  for (const auto* spot : spots) effects.SpawnParticles(fx, *spot);
}
}  // namespace

View::EnemyAffectEmotionView* Face(const EntityEffectsState& state) {
  auto* effects = EffectsOf(state);
  return effects ? effects->EmotionView.TryGet() : nullptr;
}

void RemoveAllParticles(const EntityEffectsState& state) {
  if (auto* effects = EffectsOf(state)) effects->RemoveAllParticles();
}

void MainMaterialsBack(const EntityEffectsState& state) {
  if (auto* effects = EffectsOf(state))
    if (auto* materials = effects->MaterialsController.TryGet()) materials->ReturnInitialMainMaterials();
}

void SkeletonMaterialsBack(const EntityEffectsState& state) {
  if (auto* effects = EffectsOf(state))
    if (auto* materials = effects->SkeletonMaterialsController.TryGet()) materials->ReturnInitialMainMaterials();
}

namespace {
// A null material means no change: the enemy keeps the materials it has.
void MainMaterialsTo(const EntityEffectsState& state, const MaterialAsset& material) {
  if (auto* effects = EffectsOf(state))
    if (auto* materials = effects->MaterialsController.TryGet(); materials && material)
      materials->ChangeMainMaterialsTo(material);
}
void SkeletonMaterialsTo(const EntityEffectsState& state, const MaterialAsset& material) {
  if (auto* effects = EffectsOf(state))
    if (auto* materials = effects->SkeletonMaterialsController.TryGet(); materials && material)
      materials->ChangeMainMaterialsTo(material);
}
}  // namespace

void RandomFrozenMeshToMax(const EntityEffectsState& state) {
  auto* effects = EffectsOf(state);
  auto* meshes = effects ? effects->FrozenMeshesController.TryGet() : nullptr;
  if (!meshes) return;
  // Picking from an empty list would throw in the middle of the look; the rest of
  // the look is still shown.
  if (meshes->meshes.empty()) {
    platform::Debug::LogError("Frozen meshes of '" + meshes->gameObject()->name() +
                              "' are empty: the frozen look shows no ice.");
    return;
  }
  meshes->SelectRandom();
  // The growth is not awaited, so the look goes on to its next step while the ice is still
  // growing.
  if (auto* selected = meshes->CurrentSelected()) platform::async::Forget(selected->ChangeToMax());
}

// Shrinks whatever mesh is selected now. That is the one RandomFrozenMeshToMax picked, as long as
// nothing has selected another since.
void FrozenMeshToMin(const EntityEffectsState& state) {
  auto* effects = EffectsOf(state);
  auto* meshes = effects ? effects->FrozenMeshesController.TryGet() : nullptr;
  if (!meshes) return;
  if (auto* selected = meshes->CurrentSelected()) platform::async::Forget(selected->ChangeToMin());
}

void Burning(const EntityEffectsState& state, const ParticlesTemplate& burningFx,
             const MaterialAsset& burningMaterial) {
  if (auto* face = Face(state)) face->SetBurning();
  MainMaterialsTo(state, burningMaterial);
  // The clearing must come before the spawning; the other way round it would remove the new flames
  // as well.
  RemoveAllParticles(state);
  if (auto* effects = EffectsOf(state))
    SpawnAt(*effects, burningFx,
            {&effects->HeadParticlesPlaceholder, &effects->LeftElbowParticlesPlaceholder,
             &effects->RightElbowParticlesPlatPlaceholder});
}

void Frozen(const EntityEffectsState& state, const MaterialAsset& frozenMaterial) {
  if (auto* face = Face(state)) face->SetFreezing();
  RandomFrozenMeshToMax(state);
  MainMaterialsTo(state, frozenMaterial);
}

// Besides face, materials and particles this sets the animator's electrocuted flag.
// RemoveAllParticles and the two material resets do not clear that flag, so the calling state must
// do it.
void Electric(const EntityEffectsState& state, const ParticlesTemplate& electroFx, const ParticlesTemplate& baseFx,
              const MaterialAsset& bodyMaterial, const MaterialAsset& skeletonMaterial) {
  if (auto* face = Face(state)) face->SetElectrocuted();
  if (auto* view = state.CharacterView())
    if (auto* animator = view->Animator()) animator->SetIsElectrocuted(true);
  MainMaterialsTo(state, bodyMaterial);
  SkeletonMaterialsTo(state, skeletonMaterial);
  // Old particles go first, so that the sparks spawned below survive.
  RemoveAllParticles(state);
  if (auto* effects = EffectsOf(state)) {
    SpawnAt(*effects, electroFx,
            {&effects->HeadParticlesPlaceholder, &effects->LeftElbowParticlesPlaceholder,
             &effects->RightElbowParticlesPlatPlaceholder});
    // The base effect is optional: without a template the electric look has only the head and
    // elbow sparks.
    if (baseFx) effects->SpawnParticles(baseFx, effects->BaseParticlesPlaceholder);
  }
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectStates::EffectLooks
