#pragma once
// DiContainer: the dependency-injection container. The application's container
// lives in the "Loader" scene; each scene container has it as parent and asks it
// for whatever it does not bind itself.
//
// Injection goes through Reflect: Inject runs a reflector whose OnInject fills
// each injected member, first from the extra values offered (matched by type),
// then from the bindings. Types are made with their default constructor; there is
// no constructor injection.
//
// Life cycle, driven by whoever owns the container (a scene context):
//   install bindings -> ResolveRoots() -> Initialize() ... frames ... -> Dispose()
// ResolveRoots injects the objects queued for injection and creates the NonLazy
// bindings; Initialize calls the IInitializable services and hooks the ITickable
// and ILateTickable services into the frame loop. Every service list is this
// container's own, in binding order.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/di/binding.h"
#include "platform/di/binding_builder.h"
#include "platform/di/extra_value.h"
#include "platform/di/injection_error.h"
#include "platform/di/type_names.h"
#include "platform/di/value_inject.h"
#include "platform/reflect/inject.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::di {

template <class T>
concept Reflected = requires(T& object, reflect::Reflector& r) {
  object.Reflect(r);
};

class DiContainer final : public reflect::InjectResolver, public std::enable_shared_from_this<DiContainer> {
  struct PrivateTag {};

 public:
  static std::shared_ptr<DiContainer> Create(std::shared_ptr<DiContainer> parent = nullptr) {
    return std::make_shared<DiContainer>(PrivateTag{}, std::move(parent));
  }
  DiContainer(PrivateTag, std::shared_ptr<DiContainer> parent);
  ~DiContainer() override;
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  DiContainer* parent() const { return parent_.get(); }
  const std::shared_ptr<DiContainer>& parentContainer() const { return parent_; }

  // ---- bindings ----

  template <class... I>
  BindingBuilder<I...> Bind() {
    static_assert(sizeof...(I) > 0, "Bind needs at least one contract");
    auto binding = AddBinding({std::type_index(typeid(I))...});
    BindingBuilder<I...> builder(*this, binding);
    if constexpr (sizeof...(I) == 1) {
      using Only = std::tuple_element_t<0, std::tuple<I...>>;
      if constexpr (!std::is_abstract_v<Only> && std::is_default_constructible_v<Only>) builder.template To<Only>();
    }
    return builder;
  }

  // Binds T under every interface it registered with the type registry.
  template <class T>
  BindingBuilder<> BindInterfacesTo() {
    return BindRegistered<T>(false);
  }
  // Binds T under itself and every interface it registered.
  template <class T>
  BindingBuilder<> BindInterfacesAndSelfTo() {
    return BindRegistered<T>(true);
  }

  template <class T>
  BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
    auto builder = Bind<T>();
    builder.FromInstance(std::move(instance));
    return builder;
  }

  // Removes a binding of this container (a scene view leaving the application's container).
  void Unbind(const Binding& binding) { detail::RemoveBinding(*this, binding); }

  // True when the contract (with the identifier) is bound here or in a parent.
  bool HasBinding(std::type_index contract, std::string_view id = {}) const;

  // ---- resolution ----

  template <class T>
  std::shared_ptr<T> Resolve() {
    return std::static_pointer_cast<T>(ResolveContract(typeid(T), {}, false));
  }
  template <class T>
  std::shared_ptr<T> TryResolve() {
    return std::static_pointer_cast<T>(ResolveContract(typeid(T), {}, true));
  }
  template <class T>
  std::shared_ptr<T> ResolveId(std::string_view id) {
    return std::static_pointer_cast<T>(ResolveContract(typeid(T), id, false));
  }
  // Every binding of T here, in binding order, then those of the parents.
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveAll() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& v : ResolveAllContract(typeid(T), {}, false)) out.push_back(std::static_pointer_cast<T>(v));
    return out;
  }

  // Type-erased resolution: the instance as a pointer to the contract's subobject.
  std::shared_ptr<void> ResolveContract(std::type_index contract, std::string_view id, bool optional);
  std::vector<std::shared_ptr<void>> ResolveAllContract(std::type_index contract, std::string_view id, bool localOnly);

  // ---- creation and injection ----

  // A new T (default-constructed) with its injected members filled; extra values
  // (objects as std::shared_ptr, or plain values) are offered first, by type.
  template <class T, class... Extras>
  std::shared_ptr<T> Instantiate(Extras&&... extras) {
    return InstantiateWith<T>(MakeExtras(std::forward<Extras>(extras)...));
  }
  template <class T>
  std::shared_ptr<T> InstantiateWith(ExtraValues extras) {
    static_assert(std::is_default_constructible_v<T>, "the container makes types with their default constructor");
    auto made = std::make_shared<T>();
    InjectWith(*made, std::move(extras));
    return made;
  }

  // Fills the injected members of an existing object.
  template <class T, class... Extras>
  void Inject(T& object, Extras&&... extras) {
    InjectWith(object, MakeExtras(std::forward<Extras>(extras)...));
  }
  template <class T>
  void InjectWith(T& object, ExtraValues extras) {
    if constexpr (Reflected<T>) {
      InjectScope scope(*this, typeid(object));
      InjectingReflector reflector(*this, extras);
      object.Reflect(reflector);
    }
  }

  // A copy of a template (or of a live object) under `parent`, with every
  // component of the copy injected before it wakes.
  std::shared_ptr<GameObject> InstantiatePrefab(const GameObject& original, Transform* parent = nullptr);
  // The same for the template at a resources path; a missing template is an InjectionError.
  std::shared_ptr<GameObject> InstantiatePrefabResource(const std::string& path, Transform* parent = nullptr);
  // Injects every component of a tree, depth-first.
  void InjectGameObject(GameObject& root);

  // Injected when the roots are resolved (at once when they already were).
  void QueueForInject(std::shared_ptr<reflect::Reflectable> object);

  // ---- life cycle ----

  void ResolveRoots();
  void Initialize();
  void Tick();
  void LateTick();
  // Disposes the IDisposable services made so far, in binding order, and unhooks
  // the frame loop. A second call does nothing.
  void Dispose();
  bool rootsResolved() const { return rootsResolved_; }
  bool disposed() const { return disposed_; }

  // ---- InjectResolver ----
  std::shared_ptr<void> ResolveFor(std::type_index contract, std::string_view id, bool optional) override;
  std::vector<std::shared_ptr<void>> ResolveAllFor(std::type_index contract, std::string_view id) override;
  std::function<std::shared_ptr<void>()> LazyFor(std::type_index contract, std::string_view id) override;

 private:
  friend void detail::RemoveBinding(DiContainer&, const Binding&);
  friend bool detail::IsBoundElsewhere(const DiContainer&, std::type_index, const std::string&, const Binding&);

  struct Entry {
    Binding* binding;
    size_t contract;
  };

  class InjectingReflector final : public reflect::Reflector {
   public:
    InjectingReflector(DiContainer& container, ExtraValues& extras) : container_(container), extras_(extras) {}

   protected:
    void OnInject(reflect::InjectHandle& handle) override;

   private:
    DiContainer& container_;
    ExtraValues& extras_;
  };

  // The type being injected, named in the errors of the members it asks for.
  class InjectScope {
   public:
    InjectScope(DiContainer& container, std::type_index type) : container_(container) {
      container_.askers_.push_back(type);
    }
    ~InjectScope() { container_.askers_.pop_back(); }
    InjectScope(const InjectScope&) = delete;
    InjectScope& operator=(const InjectScope&) = delete;

   private:
    DiContainer& container_;
  };

  template <class T>
  BindingBuilder<> BindRegistered(bool withSelf) {
    const auto* info = reflect::TypeRegistry::Instance().Find(typeid(T));
    if (!info)
      throw InjectionError("'" + FullTypeName(typeid(T)) +
                           "' is not in the type registry, so the interfaces to bind it under are unknown");
    std::vector<Binding::Contract> contracts;
    if (withSelf) contracts.push_back({typeid(T), [](const std::shared_ptr<void>& self) { return self; }});
    for (const auto& interface : info->interfaces)
      if (interface.type != typeid(T)) contracts.push_back({interface.type, interface.cast});
    auto binding = AddBinding(std::move(contracts));
    binding->concrete = typeid(T);
    binding->creators = detail::MakeCreators<T>();
    return BindingBuilder<>(*this, binding);
  }

  std::shared_ptr<Binding> AddBinding(std::vector<std::type_index> contracts);
  std::shared_ptr<Binding> AddBinding(std::vector<Binding::Contract> contracts);
  const std::vector<Entry>* Lookup(std::type_index contract);
  std::shared_ptr<void> InstanceOf(Binding& binding, size_t contract);
  std::shared_ptr<void> Make(Binding& binding);
  std::shared_ptr<void> MakeFromSource(Binding& binding);
  std::string AskerText() const;
  void Unhook();

  std::shared_ptr<DiContainer> parent_;
  std::vector<std::shared_ptr<Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<Entry>> index_;
  bool indexDirty_ = false;
  // AsSingle instances shared by every binding of one concrete type and source.
  std::unordered_map<std::string, std::shared_ptr<void>> singles_;
  std::vector<std::type_index> askers_;
  std::vector<std::shared_ptr<reflect::Reflectable>> injectQueue_;
  std::vector<std::shared_ptr<void>> tickables_;
  std::vector<std::shared_ptr<void>> lateTickables_;
  int tickHook_ = -1;
  int lateTickHook_ = -1;
  bool rootsResolved_ = false;
  bool initialized_ = false;
  bool disposed_ = false;
};

namespace detail {

template <class T>
std::string GameObjectNameFor() {
  const auto* info = reflect::TypeRegistry::Instance().Find(typeid(T));
  return info ? info->name : FullTypeName(typeid(T));
}

template <class T>
Binding::Creators MakeCreators() {
  Binding::Creators creators;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    creators.fromNew = [](DiContainer& c) -> std::shared_ptr<void> { return c.Instantiate<T>(); };
    if constexpr (std::is_base_of_v<Component, T>) {
      // Injected before it joins its object, so Awake already sees its services.
      creators.fromNewComponent = [](DiContainer& c) -> std::shared_ptr<void> {
        auto object = GameObject::Create(GameObjectNameFor<T>());
        auto component = std::make_shared<T>();
        c.Inject(*component);
        object->AddComponentInstance(component);
        return component;
      };
    }
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    creators.findComponent = [](GameObject& root) -> std::shared_ptr<void> {
      T* found = root.GetComponentInChildren<T>(true);
      if (!found) return nullptr;
      auto shared = found->gameObject()->SharedComponent(found);
      return std::shared_ptr<T>(shared, found);
    };
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    creators.loadResource = [](const std::string& path) -> std::shared_ptr<void> { return Resources::Load<T>(path); };
  }
  return creators;
}

}  // namespace detail
}  // namespace platform::di
