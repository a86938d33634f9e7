/*
 * Runs a stop action's authored calls in list order and then the listeners added by code. Targets
 * are looked up by path at the moment of the call, starting from the owner, so a copied missile
 * acts on its own objects.
 */
#include "gameplay/weapons_core/missiles/stop_action.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

void StopCall::Reflect(platform::reflect::Reflector& r) {
  r.Field("target", target);
  r.Field("method", method);
  r.Field("argument", argument);
}

void StopAction::Invoke(platform::GameObject& owner) {
  for (const auto& call : calls) {
    platform::Transform* found = call.target.empty() ? owner.transform() : owner.transform()->Find(call.target);
    if (!found) {
      platform::Debug::LogError("Stop action of '" + owner.name() + "': no object '" + call.target + "' below it");
      continue;
    }
    platform::GameObject* target = found->gameObject();
    if (call.method == "SetActive")
      target->SetActive(call.argument);
    else if (call.method == "Destroy")
      platform::Object::Destroy(target);
    else
      platform::Debug::LogError("Stop action has an unknown method '" + call.method + "' on '" + target->name() + "'");
  }
  // Listeners run last, so they see the tree after the authored SetActive calls.
  platform::RunLoggingErrors([&] { listeners.Invoke(); });
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
