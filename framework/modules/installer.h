#pragma once
// The container's plain installer: something that installs bindings into the
// container it was given.
#include <memory>

#include "platform/di/di_container.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Core {

// Not a Reflectable itself, so that a scene component can be an installer too; the
// classes that combine it with a Reflectable base override Reflect once for both.
class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings() = 0;
  // Lists injected members, as Reflectable::Reflect does.
  virtual void Reflect(platform::reflect::Reflector&) {}

  platform::di::DiContainer& Container() const { return *container_; }
  void SetContainer(std::shared_ptr<platform::di::DiContainer> container) { container_ = std::move(container); }

 private:
  std::shared_ptr<platform::di::DiContainer> container_;
};

}  // namespace Cadmora::Core
