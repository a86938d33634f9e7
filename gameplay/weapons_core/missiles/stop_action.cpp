#include "gameplay/weapons_core/missiles/stop_action.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

void StopCall::Reflect(platform::reflect::Reflector& r) {
  r.Ref("target", target);
  r.Field("method", method);
  r.Field("argument", argument);
}

void StopAction::Invoke() {
  for (const auto& call : calls) {
    platform::GameObject* target = call.target.TryGet();
    if (!target) {
      platform::Debug::LogError("Stop action '" + call.method + "' has no target (missing or destroyed)");
      continue;
    }
    if (call.method == "SetActive") target->SetActive(call.argument);
    else if (call.method == "Destroy") platform::Object::Destroy(target);
    else platform::Debug::LogError("Stop action has an unknown method '" + call.method + "' on '" + target->name() + "'");
  }
  platform::Engine::Guard([&] { listeners.Invoke(); });
}

}  // namespace NorwickGames::Vantrels::Weapons::Impl
