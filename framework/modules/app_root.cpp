/*
 * Applies the application-wide settings when the root component starts, then announces the start
 * on the injected signal bus.
 */
#include "framework/modules/app_root.h"

#include "framework/modules/start_app.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Core {

VANTRELS_REGISTER(AppRoot, platform::Component);

void AppRoot::Start() {
  platform::Application::SetRunInBackground(true);
  platform::Application::SetTargetFrameRate(60);
  platform::SceneManager::DontDestroyOnLoad(gameObject());
  // Fired last, so a scene change made in response finds this object already marked to survive it.
  signalBus->Fire<StartApp>();
}

void AppRoot::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(signalBus);
}

}  // namespace Cadmora::Core
