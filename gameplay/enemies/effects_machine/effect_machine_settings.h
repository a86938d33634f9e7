#pragma once
// The effects machine's settings: which effect a hit asks for (two ordered tables,
// the first matching row wins), which changes are forbidden, and which states no
// request may leave.
//
// A mapping row's operator is two bits: bit 0 demands that every listed kind is
// carried by the attack, bit 1 that every carried kind is listed. FullMatch is 0,
// not 3: it demands nothing and matches every attack. Content relies on that value,
// so the name stays as it is.
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/combat/attack_info.h"
#include "gameplay/combat/attack_modifier_type.h"
#include "platform/core/object.h"
#include "platform/reflect/reflectable.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

// Pair<T> is the pair of two elements of one type; only it can be matched in
// reverse or in either order.
template <class TFirst, class TSecond = TFirst>
struct Pair : platform::reflect::Reflectable {
  TFirst first{};
  TSecond second{};

  Pair() = default;
  Pair(TFirst a, TSecond b) : first(std::move(a)), second(std::move(b)) {}

  bool MatchesInOrder(const TFirst& firstElement, const TSecond& secondElement) const {
    return first == firstElement && second == secondElement;
  }
  bool MatchesInReverseOrder(const TFirst& firstElement,
                             const TFirst& secondElement) const requires std::same_as<TFirst, TSecond> {
    return first == secondElement && second == firstElement;
  }
  bool MatchesNoOrder(const TFirst& firstElement,
                      const TFirst& secondElement) const requires std::same_as<TFirst, TSecond> {
    return MatchesInOrder(firstElement, secondElement) || MatchesInReverseOrder(firstElement, secondElement);
  }
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("first", first);
    r.Field("second", second);
  }
};

class AttackMapping : public platform::reflect::Reflectable {
 public:
  enum class MappingOperator : std::int32_t { FullMatch = 0, UseAllValidModifiers = 1, AllAttackModifiersValid = 2 };

  std::string mapping;
  MappingOperator typesMatchOperator = MappingOperator::AllAttackModifiersValid;
  std::vector<Fighting::Logic::AttackModifierType> validModifiers;

  const std::string& Mapping() const { return mapping; }
  bool CheckIfValidFor(const Fighting::Logic::IAttackInfo& attackInfo) const;
  void Reflect(platform::reflect::Reflector& r) override;
};

// Settings asset "Vantrels/EffectsMachine/EnemyEffectMachineSettings".
class EnemyEffectMachineSettings : public platform::Object {
 public:
  std::vector<Pair<std::string>> forbiddenFromToTransitions;
  std::vector<std::string> sinkStates;  // states with no ways out of them
  std::vector<AttackMapping> nonLethalAttackToEffectMapping;
  std::vector<AttackMapping> lethalAttackToEffectMapping;

  static bool SearchForMappingWithin(const std::vector<AttackMapping>& mappingsList,
                                     const Fighting::Logic::IAttackInfo& searchInfo, std::string& mappingValue);
  bool CheckResultingEffect(const Fighting::Logic::IAttackInfo& attackInfo, std::string& effectStateId) const;
  bool CheckResultingDeathEffect(const Fighting::Logic::IAttackInfo& attackInfo, std::string& effectStateId) const;
  bool CheckTransitionAllowance(const std::string& fromStateId, const std::string& toStateId) const;

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
