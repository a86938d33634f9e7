/*
 * Drives two tweened motions: a single growth, and a chain of moves in which the end of one starts
 * the next.
 */
#include "gameplay/weapons_core/missiles/magnifier.h"

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

VANTRELS_REGISTER(Magnifier, platform::Component);
VANTRELS_REGISTER(RandomDirectionMover, platform::Component);

void Magnifier::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("increaseDuration", increaseDuration);
  r.Field("targetRadius", targetRadius);
}

// The value is used as the final scale, so the resulting size also depends on the mesh.
void Magnifier::Start() { scaleTween = platform::tween::DOScale(transform(), targetRadius, increaseDuration); }

void RandomDirectionMover::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("moveDuration", moveDuration);
}

// The target is a local position within one unit of the parent's origin, not an offset from the
// last one, so the moves do not add up to a drift. Each pass stores its new tween in moveTween,
// which lets OnDestroy kill the current move.
void RandomDirectionMover::StartMove() {
  auto self = platform::Ref<RandomDirectionMover>::FromThis(this);
  moveTween =
      platform::tween::DOLocalMove(transform(), platform::Random::insideUnitSphere(), moveDuration).OnComplete([self] {
        if (auto* mover = self.TryGet()) mover->StartMove();
      });
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
