/*
 * Listens to an affects target and turns its hits into states queued on the effects machine. An
 * initial hit is split by lethality, looked up in the settings for a state id, checked against the
 * current state and handed to TryFireEffectState, which finds the state object and checks the
 * queued one. Awake takes two listener tokens from the target and OnDestroy gives them back.
 * Direct callers of TryFireEffectState skip the first check.
 */
#include "gameplay/enemies/effects_machine/enemy_effects_starter.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

using Fighting::Logic::IAttackInfo;

void EnemyEffectsStarter::Awake() {
  Component::Awake();
  auto* target = affectsTarget.TryGet();
  if (!target) {
    platform::Debug::LogError("EnemyEffectsStarter on '" + gameObject()->name() +
                              "' has no affects target: hits show no effects.");
    return;
  }
  // The callbacks capture a raw this, so each one first asks the weak pointer whether the starter
  // still exists.
  std::weak_ptr<platform::Object> self = weak_from_this();
  initialToken_ = target->OnInitialAttackReceived.AddListener([this, self](bool isDeath, const auto& attack) {
    if (self.lock()) RouteInitialAttack(isDeath, attack);
  });
  postToken_ = target->OnAttackReceived.AddListener([this, self](bool isDeath, const auto& attack) {
    if (self.lock()) RoutePostAttack(isDeath, attack);
  });
}

// Left subscribed, the target would call into a destroyed starter.
void EnemyEffectsStarter::OnDestroy() {
  if (auto* target = affectsTarget.TryGet()) {
    if (initialToken_) target->OnInitialAttackReceived.RemoveListener(initialToken_);
    if (postToken_) target->OnAttackReceived.RemoveListener(postToken_);
  }
  initialToken_ = {};
  postToken_ = {};
  Component::OnDestroy();
}

void EnemyEffectsStarter::RouteInitialAttack(bool isDeath, const IAttackInfo& attackInfo) {
  if (isDeath)
    HandleLethalAttack(attackInfo);
  else
    HandleInitialNonLethalAttack(attackInfo);
}

void EnemyEffectsStarter::HandleLethalAttack(const IAttackInfo& attackInfo) {
  std::string id;
  if (settings && settings->CheckResultingDeathEffect(attackInfo, id)) RequestFromCurrent(id);
}

void EnemyEffectsStarter::HandleInitialNonLethalAttack(const IAttackInfo& attackInfo) {
  std::string id;
  if (settings && settings->CheckResultingEffect(attackInfo, id)) RequestFromCurrent(id);
}

void EnemyEffectsStarter::RoutePostAttack(bool, const IAttackInfo&) {}
void EnemyEffectsStarter::HandleNonLethalPostAttack(const IAttackInfo&) {}

// Settings are used here without a test: both handlers call this only after finding them set, and
// a new caller must do the same.
void EnemyEffectsStarter::RequestFromCurrent(const std::string& effectStateId) {
  auto* machine = effectsMachine.TryGet();
  if (!machine) return;
  auto* current = machine->CurrentActiveState();
  if (!current) return;  // not initialised: requests are ignored
  if (!settings->CheckTransitionAllowance(current->StateId(), effectStateId)) return;
  TryFireEffectState(effectStateId, false);
}

bool EnemyEffectsStarter::TryFireEffectState(const std::string& effectStateId, bool fireUnsafe) {
  auto* machine = effectsMachine.TryGet();
  if (!machine) return false;
  // The first live entry with the id wins, so a duplicate further down the list is never reached.
  EntityEffectsState* found = nullptr;
  for (auto& state : availableEffects) {
    if (auto* s = state.TryGet(); s && s->StateId() == effectStateId) {
      found = s;
      break;
    }
  }
  if (!found) return false;
  // A queued state takes precedence over the running one as the starting point. With A current and
  // B queued, a request for C has passed A to C in RequestFromCurrent and must pass B to C here.
  EntityEffectsState* from = machine->EnqueuedState() ? machine->EnqueuedState() : machine->CurrentActiveState();
  if (!from) return false;  // not initialised
  // Firing unsafe skips the table and the need for settings, but the state must still be listed
  // and the machine must still have a state to leave.
  if (!fireUnsafe && (!settings || !settings->CheckTransitionAllowance(from->StateId(), effectStateId))) return false;
  machine->PushEffectState(found);
  return true;
}

void EnemyEffectsStarter::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("affectsTarget", affectsTarget);
  r.Ref("effectsMachine", effectsMachine);
  r.Ref("availableEffects", availableEffects);
  r.Ref("settings", settings);
}

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EnemyEffectsStarter,
                  platform::Component);
