#pragma once
// SceneContext: the dependency-injection context of one scene. Run() makes the
// scene's container (the application's container when this is the application
// context; otherwise a child of it), lets the scene's installers install their
// bindings, injects every component of the scene, then resolves and initialises the
// container's services. The container is disposed when the context is destroyed.
#include <memory>
#include <vector>

#include "framework/modules/installer.h"
#include "platform/core/component.h"
#include "platform/di/di_container.h"

namespace Cadmora::Core {

// An installer placed in a scene as a component.
class MonoInstaller : public platform::Component, public Installer {
 public:
  void Reflect(platform::reflect::Reflector& r) override { Component::Reflect(r); }
  bool WantsFrameCalls() const override { return false; }
};

class SceneContext : public platform::Component {
 public:
  // Authored in the scene.
  std::vector<platform::Ref<MonoInstaller>> installers;
  bool isApplicationContext = false;

  void Run();
  bool hasRun() const { return static_cast<bool>(container_); }
  const std::shared_ptr<platform::di::DiContainer>& container() const { return container_; }

  // The application's container, once its context has run.
  static std::shared_ptr<platform::di::DiContainer> ApplicationContainer();

  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  std::shared_ptr<platform::di::DiContainer> container_;
};

}  // namespace Cadmora::Core
