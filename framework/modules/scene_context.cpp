/*
 * Run builds the container once and passes it through the installers and then the scene's objects;
 * OnDestroy disposes it. The application context publishes its container through a file-level weak
 * pointer, which other contexts lock to find their parent. A context that runs before the
 * application context therefore gets a container with no parent.
 */
#include "framework/modules/scene_context.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/scene.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Core {

VANTRELS_REGISTER(SceneContext, platform::Component);

namespace {
// Weak, so this pointer never keeps the container alive; once its last owner lets go, lock() gives
// null.
std::weak_ptr<platform::di::DiContainer> applicationContainer;
}

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { applicationContainer.reset(); });

std::shared_ptr<platform::di::DiContainer> SceneContext::ApplicationContainer() { return applicationContainer.lock(); }

void SceneContext::Run() {
  // A repeated call does nothing until OnDestroy has cleared container_.
  if (container_) return;
  auto parent = isApplicationContext ? nullptr : ApplicationContainer();
  container_ = platform::di::DiContainer::Create(parent);
  if (isApplicationContext) applicationContainer = container_;
  for (auto& installer : installers) {
    if (!installer) continue;
    // One installer finishes its bindings before the next is injected, so the order of the list
    // matters.
    installer->SetContainer(container_);
    container_->Inject(static_cast<Installer&>(*installer));
    installer->InstallBindings();
  }
  // Every component of the scene gets its services before it starts.
  if (auto* scene = gameObject()->scene())
    for (auto& root : scene->GetRootGameObjects()) container_->InjectGameObject(*root);
  container_->ResolveRoots();
  container_->Initialize();
}

void SceneContext::OnDestroy() {
  if (!container_) return;
  container_->Dispose();
  container_.reset();
}

void SceneContext::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("isApplicationContext", isApplicationContext);
  r.Ref("installers", installers);
}

}  // namespace Cadmora::Core
