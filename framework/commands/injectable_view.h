#pragma once
// InjectableView<T>: a scene view (T is the subclass itself) that the services of
// the application's container can receive. The scene's container injects it
// (Container) before it wakes; on creation it binds itself as the cached instance
// of T in the first parent of Container, then queues itself for injection in
// Container. A container without a parent is an error and nothing is bound.
//
// The scene's context normally injects a view before it wakes; a view that wakes
// before its context has run (it comes earlier in the scene) registers in Start
// instead, once it has its container. A subclass overriding Awake, Start or
// OnDestroy calls the base.
//
// The binding is removed again when the view is destroyed: a destroyed view left
// bound would be handed to services, and a reloaded scene would bind its contract
// twice and make it ambiguous.
#include <memory>

#include "platform/core/component.h"
#include "platform/di/di_container.h"
#include "platform/di/injection_error.h"
#include "platform/di/type_names.h"

namespace Cadmora::Lazy {

template <class T>
class InjectableView : public platform::Component {
 public:
  std::shared_ptr<platform::di::DiContainer> Container;

  void Reflect(platform::reflect::Reflector& r) override {
    platform::Component::Reflect(r);
    r.Inject(Container);
  }

  void Awake() override {
    if (Container) Register();
  }
  void Start() override {
    if (!attempted_) Register();
  }
  void OnDestroy() override { Unregister(); }

 protected:
  // The creation step; a subclass that overrides it calls the base first.
  virtual void OnCreated() {
    if (!Container)
      throw platform::di::InjectionError("'" + platform::di::FullTypeName(typeid(T)) +
                                         "' was created without a container to register in.");
    auto parent = Container->parentContainer();
    if (!parent)
      throw platform::di::InjectionError("The container of '" + platform::di::FullTypeName(typeid(T)) +
                                         "' has no parent container to register the view in.");
    auto self = std::static_pointer_cast<T>(shared_from_this());
    auto builder = parent->template Bind<T>();
    builder.FromInstance(self).AsCached();
    registeredIn_ = parent;
    binding_ = &builder.binding();
    Container->QueueForInject(self);
  }

  void Register() {
    attempted_ = true;
    OnCreated();
  }

  void Unregister() {
    if (auto parent = registeredIn_.lock(); parent && binding_) parent->Unbind(*binding_);
    registeredIn_.reset();
    binding_ = nullptr;
  }

 private:
  std::weak_ptr<platform::di::DiContainer> registeredIn_;
  const platform::di::Binding* binding_ = nullptr;
  bool attempted_ = false;
};

}  // namespace Cadmora::Lazy
