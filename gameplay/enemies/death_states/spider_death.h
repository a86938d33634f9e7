#pragma once
// The enemy stopped and wrapped in its web; it completes at once and the default
// state leaves the web as it is.
#include "gameplay/enemies/death_states/death_states.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates {

class SpiderDeathState : public EntityEffectsState {
 public:
  platform::Ref<platform::render::SkinnedMeshRenderer> web;

  platform::async::Task<void> Enter() override;
  platform::async::Task<void> Exit() override { return platform::async::Task<void>::CompletedTask(); }
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates
