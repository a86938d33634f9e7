/*
 * Gives the death transitions their common steps: naming themselves in the log, finding the enemy,
 * taking an effect from its pool and hiding the enemy's object. A view calls RequireView first and
 * ends when it gets null, since that error is already logged there. The later steps look the enemy
 * up again through characterView.
 */
#include "gameplay/enemies/death_transitions/death_transition.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

void DeathTransition::Reflect(platform::reflect::Reflector& r) {
  AnyStateTransition::Reflect(r);
  r.Ref("characterView", characterView);
}

// typeid of *this gives the derived class, so a base helper logs the concrete transition. Erasing
// through the last "::" turns "A::B::DeathSnowTransition" into "DeathSnowTransition".
std::string DeathTransition::Name() const {
  std::string type = platform::DemangledName(typeid(*this));
  if (auto colons = type.rfind("::"); colons != std::string::npos) type.erase(0, colons + 2);
  const auto* object = gameObject();
  return (object ? object->name() : std::string("?")) + " " + type;
}

View::EnemyCharacterView* DeathTransition::RequireView() const {
  auto* view = CharacterView();
  if (!view) platform::Debug::LogError(Name() + ": no characterView; the death is not shown.");
  return view;
}

void DeathTransition::SpawnPooled(const PooledParticles& fx, const char* field, const glm::vec3& position,
                                  const glm::quat& rotation) const {
  if (!fx) {
    platform::Debug::LogError(Name() + ": " + field + " is not set; no effect is spawned.");
    return;
  }
  if (!platform::pool::ObjectPool::Spawn(fx, position, rotation))
    platform::Debug::LogWarning(Name() + ": the pool of " + field + " gave no instance.");
}

void DeathTransition::DeactivateEnemy() const {
  // Without the enemy there is nothing left to hide, so this stays silent where RequireView logs.
  if (auto* view = CharacterView()) view->gameObject()->SetActive(false);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::DeathTransition,
                  NorwickGames::Quenby::StateMachine::AnyStateTransition);
