/*
 * Writes a log line for each instant part or tick it is given and keeps no health or other record
 * of them. The helpers at the top build the parts of those lines that need a fixed form.
 */
#include "gameplay/combat/dummy_affect_target.h"

#include <string>
#include <typeinfo>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Fighting::View {

namespace {

// The default texts the dummy's lines were written with: a list prints its type,
// a vector its components to two places, an object its full class name.
std::string ListText() {
  // Names the list's type and not its contents, so the text is the same for a hit with no kinds.
  return "System.Collections.Generic.List`1[" + platform::DottedTypeName(typeid(Logic::AttackModifierType)) + "]";
}

// Components 0.5, 0 and 1 print as (0.50, 0.00, 1.00).
std::string VectorText(const glm::vec3& v) { return platform::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z); }

std::string ObjectText(const Logic::IAffectResolver* resolver) {
  // Applying typeid to a dereferenced null pointer would throw, so a tick without a resolver
  // prints empty text.
  if (!resolver) return "";
  return platform::DottedTypeName(typeid(*resolver));
}

}  // namespace

void DummyAffectTarget::Start() {
  Component::Start();
  // An AttackReceiver starts inactive and subscribes in its Awake; raised before that, this event
  // would be missed and its modifiers would never advance.
  onAvailabilityChanged_.Invoke(true);
}

void DummyAffectTarget::InitialAffectWith(const Logic::InitialAttack& attack) {
  platform::Debug::Log(platform::Format("Dummy target: received initial {0} damage of:", attack.damage) +
                       platform::Format("{0} types in {1} direction", ListText(), VectorText(attack.direction)));
}

void DummyAffectTarget::SingleAffectWith(Logic::Tick tick) {
  platform::Debug::Log(
      platform::Format("Dummy target: received {0} damage of {1} type", tick.damage, ToString(tick.type)));
}

void DummyAffectTarget::AffectWith(Logic::ResolvedTick tick) {
  platform::Debug::Log(platform::Format("Dummy target: received {0} damage of {1} type from {2} resolver", tick.damage,
                                        ToString(tick.type), ObjectText(tick.resolver)));
}

}  // namespace NorwickGames::Vantrels::Fighting::View

VANTRELS_REGISTER(NorwickGames::Vantrels::Fighting::View::DummyAffectTarget, platform::Component);
