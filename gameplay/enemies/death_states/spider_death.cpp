/*
 * Stops an enemy, shows its web and plays the matching animation, all within one call. Enter is a
 * plain function and not a coroutine: it marks the state complete and returns a finished task, so
 * nothing is left running for Exit to undo. A missing web or animator is logged and the remaining
 * steps still run.
 */
#include "gameplay/enemies/death_states/spider_death.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

platform::async::Task<void> SpiderDeathState::Enter() {
  auto* view = CharacterView();
  auto* movement = view ? view->Movement() : nullptr;
  if (movement) movement->InstantStop();
  if (auto* renderer = web.TryGet())
    renderer->gameObject()->SetActive(true);
  else
    platform::Debug::LogError(gameObject()->name() + ": the enemy has no web to wrap it in.");
  // Stopped again once the web is shown, so nothing woken with it sets the enemy running.
  if (movement) movement->InstantStop();
  // The animator is reached through the movement component, so an enemy without movement also ends
  // in the animator error below, even if it has an animator elsewhere.
  auto* animatorObject = movement ? movement->animatorObject.TryGet() : nullptr;
  if (auto* animator =
          animatorObject ? animatorObject->gameObject()->GetComponent<platform::anim::Animator>() : nullptr)
    animator->Play("Web");
  else
    platform::Debug::LogError(gameObject()->name() + ": the enemy has no animator to play its web in.");
  // Completes at once: the default state leaves the web as it is.
  SetIsCompleted(true);
  return platform::async::Task<void>::CompletedTask();
}

void SpiderDeathState::Reflect(platform::reflect::Reflector& r) {
  // The direct base is EntityEffectsState, not DeadState, and the registration at the end of the
  // file names the same one; the two must agree.
  EntityEffectsState::Reflect(r);
  r.Ref("web", web);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates::SpiderDeathState,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EntityEffectsState);
