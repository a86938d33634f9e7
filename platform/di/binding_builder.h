#pragma once
// The fluent builder a Bind call returns:
//   container.Bind<IFoo, IBar>().To<Foo>().AsSingle().NonLazy();
//   container.BindInterfacesTo<Saver>().AsSingle();
//   container.Bind<Settings>().FromInstance(settings);
// The binding is registered at the Bind call and each step edits it in place, so a
// chain is complete when its statement ends. Contracts named in Bind<I...> are
// known here; BindInterfacesTo / BindInterfacesAndSelfTo give a builder with no
// static contracts whose concrete type is already set.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/di/binding.h"
#include "platform/di/injection_error.h"
#include "platform/di/type_names.h"

namespace platform::di {

namespace detail {
// Defined after DiContainer (di_container.h): how each source makes a T.
template <class T>
Binding::Creators MakeCreators();
void RemoveBinding(DiContainer& container, const Binding& binding);
bool IsBoundElsewhere(const DiContainer& container, std::type_index contract, const std::string& id,
                      const Binding& self);
}  // namespace detail

template <class... I>
class BindingBuilder {
 public:
  BindingBuilder(DiContainer& container, std::shared_ptr<Binding> binding)
      : container_(&container), binding_(std::move(binding)) {}

  // The concrete type made for the contracts (FromNew unless another source follows).
  template <class T>
  BindingBuilder& To() {
    static_assert(sizeof...(I) > 0, "To<T>() needs the contracts of Bind<I...>()");
    static_assert((std::is_base_of_v<I, T> && ...), "the concrete type must derive from every contract");
    SetConcrete<T>();
    binding_->source = Source::New;
    return *this;
  }

  BindingBuilder& FromNew() {
    RequireConcrete("FromNew");
    binding_->source = Source::New;
    return *this;
  }

  // An existing object; it is not injected (queue it for injection when it needs that).
  template <class U>
  BindingBuilder& FromInstance(std::shared_ptr<U> instance) {
    if (!instance) throw InjectionError("FromInstance of '" + FullTypeName(typeid(U)) + "' was given no instance");
    if constexpr (sizeof...(I) > 0) {
      static_assert((std::is_base_of_v<I, U> && ...), "the instance must derive from every contract");
      SetConcrete<U>();
    } else if (binding_->concrete != typeid(U)) {
      throw InjectionError("FromInstance of '" + FullTypeName(typeid(U)) + "' on a binding of '" +
                           FullTypeName(binding_->concrete) + "'");
    }
    binding_->source = Source::Instance;
    binding_->SetInstance(std::shared_ptr<void>(std::move(instance)));
    return *this;
  }

  // A factory `std::shared_ptr<U>(DiContainer&)`; what it returns is not injected.
  template <class F>
  BindingBuilder& FromMethod(F method) {
    using Result = std::invoke_result_t<F&, DiContainer&>;
    using U = typename Result::element_type;
    if constexpr (sizeof...(I) > 0) {
      static_assert((std::is_base_of_v<I, U> && ...), "the method's result must derive from every contract");
      SetConcrete<U>();
    } else if (binding_->concrete != typeid(U)) {
      throw InjectionError("FromMethod giving '" + FullTypeName(typeid(U)) + "' on a binding of '" +
                           FullTypeName(binding_->concrete) + "'");
    }
    binding_->source = Source::Method;
    binding_->method = [method = std::move(method)](DiContainer& c) -> std::shared_ptr<void> {
      std::shared_ptr<U> made = method(c);
      if (!made) throw InjectionError("The method bound for '" + FullTypeName(typeid(U)) + "' returned nothing");
      return made;
    };
    return *this;
  }

  // A new game object named after the concrete type, with a new component of it, injected.
  BindingBuilder& FromNewComponentOnNewGameObject() {
    RequireConcrete("FromNewComponentOnNewGameObject");
    binding_->source = Source::NewComponentOnNewGameObject;
    return *this;
  }

  // A copy of the template at `path`, every component injected; the instance is the
  // first component of the concrete type in the copy.
  BindingBuilder& FromComponentInNewPrefabResource(std::string path) {
    RequireConcrete("FromComponentInNewPrefabResource");
    binding_->source = Source::ComponentInNewPrefabResource;
    binding_->path = std::move(path);
    return *this;
  }

  // The asset of the concrete type loaded from the built-in resources at `path`.
  BindingBuilder& FromResource(std::string path) {
    RequireConcrete("FromResource");
    binding_->source = Source::Resource;
    binding_->path = std::move(path);
    return *this;
  }

  BindingBuilder& WithId(std::string id) {
    binding_->id = std::move(id);
    return *this;
  }
  BindingBuilder& AsSingle() { return WithScope(Scope::Single); }
  BindingBuilder& AsCached() { return WithScope(Scope::Cached); }
  BindingBuilder& AsTransient() { return WithScope(Scope::Transient); }
  // Created with the container's roots, at the end of the installation.
  BindingBuilder& NonLazy() {
    binding_->nonLazy = true;
    return *this;
  }
  // Drops this binding when any of its contracts (with its identifier) is already
  // bound here or in a parent container by an earlier declaration.
  BindingBuilder& IfNotBound() {
    for (auto& c : binding_->contracts) {
      if (detail::IsBoundElsewhere(*container_, c.type, binding_->id, *binding_)) {
        detail::RemoveBinding(*container_, *binding_);
        break;
      }
    }
    return *this;
  }

  Binding& binding() { return *binding_; }
  DiContainer& container() { return *container_; }

 private:
  BindingBuilder& WithScope(Scope scope) {
    binding_->scope = scope;
    return *this;
  }

  void RequireConcrete(const char* step) {
    if (binding_->HasConcrete()) return;
    std::type_index named = binding_->contracts.empty() ? std::type_index(typeid(void)) : binding_->contracts[0].type;
    throw InjectionError(std::string(step) + " on a binding of '" + FullTypeName(named) +
                         "' that has no concrete type");
  }

  template <class T>
  void SetConcrete() {
    binding_->concrete = typeid(T);
    binding_->creators = detail::MakeCreators<T>();
    size_t index = 0;
    ((binding_->contracts[index++].cast = [](const std::shared_ptr<void>& self) -> std::shared_ptr<void> {
       return std::static_pointer_cast<I>(std::static_pointer_cast<T>(self));
     }),
     ...);
    (void)index;
  }

  DiContainer* container_;
  std::shared_ptr<Binding> binding_;
};

}  // namespace platform::di
