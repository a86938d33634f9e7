#pragma once
// The effect states' contract. An effect state is a toolkit state on an object of
// its own, named by an authored StateId that mapping rows, forbidden pairs, sink
// states and requests use (exact, case-sensitive text). Effect states never use the
// toolkit state's list of transitions: the effects machine moves between them.
#include <string>

#include "gameplay/enemies/enemy_character_view.h"
#include "gameplay/toolkit/state_machine/state.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

// The state's id; its completion flag, Enter and Exit are those of the toolkit
// state it is, so that one object never carries two flags that could disagree.
class IEffectsState {
 public:
  virtual ~IEffectsState() = default;
  virtual const std::string& StateId() const = 0;
};

class EntityEffectsState : public Quenby::StateMachine::State, public IEffectsState {
 public:
  std::string stateId;
  platform::Ref<View::EnemyCharacterView> characterView;

  const std::string& StateId() const override { return stateId; }
  View::EnemyCharacterView* CharacterView() const { return characterView.TryGet(); }
  View::EnemyEffectsView* EffectsView() const;

  platform::async::Task<void> Enter() override = 0;
  platform::async::Task<void> Exit() override = 0;

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
