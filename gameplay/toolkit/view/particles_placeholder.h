#pragma once
// ParticlesPlaceholder: a spot on a character where particle effects are made and
// later removed by an id. Ids come from one counter shared by every placeholder of
// a run, starting at 0, so an id names one instance wherever it was made.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Quenby::Player::View {

class ParticlesPlaceholder : public platform::Component {
 public:
  static int nextParticleId;

  // An instance of `particles` under the placeholder at the template's local pose.
  int SpawnParticles(const std::shared_ptr<platform::render::ParticleSystem>& particles);
  // As above, removed after `duration` seconds of real time.
  int SpawnParticles(const std::shared_ptr<platform::render::ParticleSystem>& particles, float duration);
  // True when the id was recorded and its instance still existed (now destroyed).
  bool RemoveParticles(int instanceId);
  // The instance; an unknown id logs "There's no particles instance with id: {0}".
  platform::render::ParticleSystem* GetParticles(int instanceId);

  bool WantsFrameCalls() const override { return false; }

 protected:
  void OnDestroy() override;

 private:
  std::unordered_map<int, platform::Ref<platform::render::ParticleSystem>> identifiedParticles;
  std::vector<platform::tween::Tween> destroyTweens;
};

}  // namespace NorwickGames::Quenby::Player::View
