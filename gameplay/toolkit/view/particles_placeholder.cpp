/*
 * Creates particle instances as children of this object and records each under an integer id,
 * which callers use to fetch or remove it. The timed spawn builds on the plain one and schedules
 * RemoveParticles for the new id. A failed spawn returns -1 and uses up no id.
 */
#include "gameplay/toolkit/view/particles_placeholder.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/virtual.h"

namespace NorwickGames::Quenby::Player::View {

int ParticlesPlaceholder::nextParticleId = 0;

// Ids are unique within a run; a new run (or test harness) starts again at 0.
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { ParticlesPlaceholder::nextParticleId = 0; });

int ParticlesPlaceholder::SpawnParticles(const std::shared_ptr<platform::render::ParticleSystem>& particles) {
  if (!particles) {
    platform::Debug::LogError("ParticlesPlaceholder on '" + gameObject()->name() + "': no particles to spawn.");
    return -1;
  }
  auto* instance = platform::Instantiate(*particles, transform());
  int id = nextParticleId++;
  identifiedParticles[id] = platform::Ref<platform::render::ParticleSystem>::FromThis(instance);
  return id;
}

int ParticlesPlaceholder::SpawnParticles(const std::shared_ptr<platform::render::ParticleSystem>& particles,
                                         float duration) {
  int id = SpawnParticles(particles);
  if (id < 0) return id;
  // The callback keeps the id, not the instance, so if the particles were removed earlier the late
  // call finds nothing and does no harm.
  auto removal = platform::tween::DelayedCall(
      duration, [this, id] { RemoveParticles(id); }, true);
  removal.SetTarget(gameObject());
  destroyTweens.push_back(removal);
  return id;
}

bool ParticlesPlaceholder::RemoveParticles(int instanceId) {
  auto it = identifiedParticles.find(instanceId);
  // An instance destroyed by other code is still recorded, but its reference tests false, so this
  // reports false.
  if (it == identifiedParticles.end() || !it->second) return false;
  platform::Object::Destroy(it->second->gameObject());
  identifiedParticles.erase(it);
  return true;
}

// Null has two causes: an id that is unknown or already removed, which is logged, and a recorded
// instance destroyed elsewhere, which is not.
platform::render::ParticleSystem* ParticlesPlaceholder::GetParticles(int instanceId) {
  auto it = identifiedParticles.find(instanceId);
  if (it == identifiedParticles.end()) {
    platform::Debug::LogError(platform::Format("There's no particles instance with id: {0}", instanceId));
    return nullptr;
  }
  return it->second.TryGet();
}

// Pending removals capture `this`, so they are cancelled before the placeholder goes away.
void ParticlesPlaceholder::OnDestroy() {
  for (auto& tween : destroyTweens) tween.Kill();
  destroyTweens.clear();
}

VANTRELS_REGISTER(ParticlesPlaceholder, platform::Component);

}  // namespace NorwickGames::Quenby::Player::View
