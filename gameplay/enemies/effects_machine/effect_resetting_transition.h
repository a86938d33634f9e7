#pragma once
// EffectResettingTransition: a from-to transition that wipes what effect states
// leave behind (particles, main materials, the slowed animation) between leaving
// one state and entering the next.
#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/toolkit/state_machine/from_to_transition.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class EffectResettingTransition : public Quenby::StateMachine::FromToTransition {
 public:
  platform::Ref<View::EnemyCharacterView> characterView;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  platform::async::Task<void> PerformSequentialTransitionView() override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
