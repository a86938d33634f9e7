/*
 * Plays a two-stage exit as a chain of tweens: the swelling's completion calls Fly, and the
 * completion of the rise deactivates the enemy. The caller gets a finished task right after the
 * swelling starts. If a tween is killed on the way, the chain ends there and the later stages do
 * not run. Callbacks hold a reference to the transition and do nothing once it is gone.
 */
#include "gameplay/enemies/death_transitions/balloon_transition.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/blendable.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using platform::async::Task;
namespace tw = platform::tween;

void DeathBalloonTransition::SpawnParticles() const {
  if (auto* view = CharacterView())
    SpawnPooled(smokeFx, "smokeFx", view->transform()->position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
}

Task<void> DeathBalloonTransition::PerformSequentialTransitionView() {
  auto* view = RequireView();
  if (!view) return Task<void>::CompletedTask();
  SpawnParticles();
  platform::Transform* body = view->transform();
  // The swelling is relative, so scaleAmount is added to the present scale: a body at 1 with an
  // amount of 0.5 ends at 1.5 on each axis.
  swell_.Kill();
  // Every tween here targets the body: a destroyed enemy kills them unfinished.
  swell_ = tw::DOScale(body, glm::vec3(scaleAmount), scaleTime)
               .SetRelative()
               .SetEase(tw::Ease::InElastic)
               .SetTarget(body)
               .OnComplete([self = platform::Ref<DeathBalloonTransition>::FromThis(this)] {
                 if (auto* transition = self.TryGet()) transition->Fly();
               });
  return Task<void>::CompletedTask();
}

// Fetches the view afresh, since scaleTime has passed since the start; without one the flight is
// skipped and nothing is deactivated.
void DeathBalloonTransition::Fly() {
  auto* view = CharacterView();
  if (!view) return;
  int sways = shakeAmount;
  if (sways < 1) {
    // The sways split the flight time between them.
    platform::Debug::LogError(Name() + ": shakeAmount " + std::to_string(shakeAmount) + " is below 1; 1 is used.");
    sways = 1;
  }
  platform::Transform* body = view->transform();
  // Turns a random value from 0 to 1 into an offset between -shakeStrength and +shakeStrength. A
  // value of 0.75 with a strength of 2 gives 1; below 0.5 the first sway goes the other way.
  const float side = shakeStrength * (platform::Random::value() - 0.5f) * 2.0f;
  sway_.Kill();
  rise_.Kill();
  // Each loop is one leg, out or back, and the legs together last flyTime. With 6 s and 3 sways
  // each takes 2 s and the body ends displaced by side; an even count brings it back. Both moves
  // are blendable because they act on the same position at once, and plain moves would overwrite
  // each other.
  sway_ = tw::DOBlendableMoveBy(body, transform()->right() * side, flyTime / static_cast<float>(sways))
              .SetLoops(sways, tw::LoopType::Yoyo)
              .SetTarget(body);
  // The rise alone carries the callback, so the enemy is hidden once, whatever the number of
  // sways.
  rise_ = tw::DOBlendableMoveBy(body, glm::vec3(0, flyHeight, 0), flyTime)
              .SetEase(tw::Ease::InOutSine)
              .SetTarget(body)
              .OnComplete([self = platform::Ref<DeathBalloonTransition>::FromThis(this)] {
                if (auto* transition = self.TryGet()) transition->DeactivateEnemy();
              });
}

// The tweens target the enemy's body, which may outlive the transition, so they are killed here as
// well.
void DeathBalloonTransition::OnDestroy() {
  swell_.Kill();
  sway_.Kill();
  rise_.Kill();
}

void DeathBalloonTransition::Reflect(platform::reflect::Reflector& r) {
  DeathTransition::Reflect(r);
  r.Field("scaleTime", scaleTime);
  r.Field("scaleAmount", scaleAmount);
  r.Field("flyTime", flyTime);
  r.Field("flyHeight", flyHeight);
  r.Field("shakeStrength", shakeStrength);
  r.Field("shakeAmount", shakeAmount);
  r.Ref("smokeFx", smokeFx);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathBalloonTransition,
                  NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition);
