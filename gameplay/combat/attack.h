#pragma once
// One hit: an optional instant part and the ordered modifiers that act after it.
// Each modifier is kept with its own concrete class, as receivers and targets
// dispatch on it.
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "gameplay/combat/attack_info.h"
#include "gameplay/combat/attack_modifier.h"

namespace NorwickGames::Vantrels::Fighting::Logic {

struct AttackModifierEntry {
  std::shared_ptr<AttackModifier> modifier;
  std::type_index type;  // the modifier's concrete class at run time
};

class Attack {
 public:
  std::optional<Logic::InitialAttack> InitialAttack;

  const std::vector<AttackModifierEntry>& Modifiers() const { return modifiers_; }

  // A null modifier is not added: there would be nothing to resolve.
  template <class T>
  requires std::is_base_of_v<AttackModifier, T>
  void Add(std::shared_ptr<T> modifier) {
    if (!modifier) return;
    const std::type_index type = typeid(*modifier);
    modifiers_.push_back({std::move(modifier), type});
  }

 private:
  std::vector<AttackModifierEntry> modifiers_;
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
