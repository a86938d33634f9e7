#include "gameplay/enemies/death_transitions/snow_transition.h"

#include "framework/utils/scene_object_extensions.h"
#include "gameplay/enemies/death_states/death_states.h"
#include "platform/async/delay.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using platform::async::Task;

void DeathSnowTransition::SpawnParticles() const {
  if (auto* view = CharacterView())
    SpawnPooled(snowFx, "snowFx", view->transform()->position(),
                glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
}

Task<void> DeathSnowTransition::Fracture() {
  auto* view = CharacterView();
  if (!view) co_return;
  // The bounds centre, never the point of the killing blow.
  const glm::vec3 point = Tools::SceneObjectExtensions::GetBounds(*view->gameObject()).center;
  co_await DeathStates::FractureEnemy(*this, characterView, point, customMainMaterial, customInsideMaterial);
}

Task<void> DeathSnowTransition::PerformSequentialTransitionView() {
  if (!RequireView()) co_return;
  auto self = platform::Ref<DeathSnowTransition>::FromThis(this);
  SpawnParticles();
  if (applyFracture) {
    // Intended: the broken enemy's object stays active on this branch; the pieces
    // and the enemy's own components finish the look.
    co_await Fracture();
    co_return;
  }
  co_await platform::async::DelayRealtime(delayBeforeDisappearing);
  // A level unload may have destroyed the enemy during the wait.
  if (!self.TryGet()) co_return;
  DeactivateEnemy();
}

void DeathSnowTransition::Reflect(platform::reflect::Reflector& r) {
  DeathTransition::Reflect(r);
  r.Ref("snowFx", snowFx);
  r.Field("delayBeforeDisappearing", delayBeforeDisappearing);
  r.Field("applyFracture", applyFracture);
  r.Ref("customMainMaterial", customMainMaterial);
  r.Ref("customInsideMaterial", customInsideMaterial);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathSnowTransition,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition);
