/*
 * Answers requests for a contract by finding its binding, making the instance when none is cached,
 * and returning it as a pointer to the contract's subobject. A request searches this container and
 * then its parents; the container that owns the binding makes the instance, and making it usually
 * injects its members, which sends new requests through the same path. The index, the cached
 * instances and the stack of askers are shared by these nested calls, so several loops work on
 * copies. The frame hooks hold a raw pointer to the container and are removed on disposal or
 * destruction.
 */
#include "platform/di/di_container.h"

#include <algorithm>

#include "platform/core/frame_loop.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/di/services.h"

namespace platform::di {

namespace {

std::string ContractText(std::type_index contract, std::string_view id) {
  std::string text = "'" + FullTypeName(contract) + "'";
  if (!id.empty()) text += " with id '" + std::string(id) + "'";
  return text;
}

// Resets a binding's creating flag however its creation ends.
class CreatingGuard {
 public:
  // The flag must be clear before a guard is made: a nested guard on the same binding would reset
  // it while the outer creation is still running.
  explicit CreatingGuard(Binding& binding) : binding_(binding) { binding_.creating = true; }
  ~CreatingGuard() { binding_.creating = false; }
  CreatingGuard(const CreatingGuard&) = delete;
  CreatingGuard& operator=(const CreatingGuard&) = delete;

 private:
  Binding& binding_;
};

// The text becomes part of the key in singles_, so sources that must not share an instance need
// different words.
const char* SourceKey(Source source) {
  switch (source) {
    case Source::New: return "new";
    case Source::Instance: return "instance";
    case Source::Method: return "method";
    case Source::NewComponentOnNewGameObject: return "component";
    case Source::ComponentInNewPrefabResource: return "prefab";
    case Source::Resource: return "resource";
  }
  return "";
}

}  // namespace

namespace detail {

void RemoveBinding(DiContainer& container, const Binding& binding) {
  auto& bindings = container.bindings_;
  bindings.erase(std::remove_if(bindings.begin(), bindings.end(), [&](auto& b) { return b.get() == &binding; }),
                 bindings.end());
  // The index holds raw Binding pointers, so it must be rebuilt before the next lookup. The
  // builder's own shared_ptr keeps a removed binding alive for the rest of its chain.
  container.indexDirty_ = true;
}

// Scans the bindings themselves, since the container is const here and the index may be out of
// date. The binding asking is skipped by address, or it would always find itself.
bool IsBoundElsewhere(const DiContainer& container, std::type_index contract, const std::string& id,
                      const Binding& self) {
  for (const DiContainer* c = &container; c; c = c->parent()) {
    for (auto& b : c->bindings_) {
      if (b.get() == &self || b->id != id) continue;
      for (auto& bc : b->contracts)
        if (bc.type == contract) return true;
    }
  }
  return false;
}

}  // namespace detail

DiContainer::DiContainer(PrivateTag, std::shared_ptr<DiContainer> parent) : parent_(std::move(parent)) {}

DiContainer::~DiContainer() { Unhook(); }

// The casts stay empty here; the builder fills them in once the concrete type is known.
std::shared_ptr<Binding> DiContainer::AddBinding(std::vector<std::type_index> contracts) {
  std::vector<Binding::Contract> typed;
  typed.reserve(contracts.size());
  for (auto& c : contracts) typed.push_back({c, nullptr});
  return AddBinding(std::move(typed));
}

std::shared_ptr<Binding> DiContainer::AddBinding(std::vector<Binding::Contract> contracts) {
  auto binding = std::make_shared<Binding>();
  binding->contracts = std::move(contracts);
  bindings_.push_back(binding);
  indexDirty_ = true;
  return binding;
}

bool DiContainer::HasBinding(std::type_index contract, std::string_view id) const {
  for (const DiContainer* c = this; c; c = c->parent()) {
    for (auto& b : c->bindings_) {
      if (b->id != id) continue;
      for (auto& bc : b->contracts)
        if (bc.type == contract) return true;
    }
  }
  return false;
}

// Gives this container's own entries for a contract, in binding order, or null when there are
// none. The pointer holds only until the next rebuild, so it must not be kept across the making of
// an instance.
const std::vector<DiContainer::Entry>* DiContainer::Lookup(std::type_index contract) {
  if (indexDirty_) {
    index_.clear();
    for (auto& b : bindings_)
      for (size_t i = 0; i < b->contracts.size(); ++i) index_[b->contracts[i].type].push_back(Entry{b.get(), i});
    indexDirty_ = false;
  }
  auto it = index_.find(contract);
  return it == index_.end() ? nullptr : &it->second;
}

std::string DiContainer::AskerText() const {
  return askers_.empty() ? std::string() : " while injecting into '" + FullTypeName(askers_.back()) + "'";
}

// The nearest container with a match wins, so a scene binding hides the application's. One that
// binds the contract only under other identifiers is passed over. `optional` turns just a missing
// binding into null: duplicates and failed creations still throw.
std::shared_ptr<void> DiContainer::ResolveContract(std::type_index contract, std::string_view id, bool optional) {
  if (contract == typeid(DiContainer) && id.empty()) return shared_from_this();
  for (DiContainer* c = this; c; c = c->parent()) {
    const auto* entries = c->Lookup(contract);
    if (!entries) continue;
    const Entry* match = nullptr;
    for (auto& e : *entries) {
      if (e.binding->id != id) continue;
      if (match)
        throw InjectionError("Found more than one binding of " + ContractText(contract, id) +
                             " where one was expected" + AskerText() + ".");
      match = &e;
    }
    // Made by the owner c, not by the asker: a service bound in the parent has its own members
    // filled from the parent upwards and does not see the scene's bindings.
    if (match) return c->InstanceOf(*match->binding, match->contract);
  }
  if (optional) return nullptr;
  throw InjectionError("Unable to resolve " + ContractText(contract, id) + AskerText() + ".");
}

std::vector<std::shared_ptr<void>> DiContainer::ResolveAllContract(std::type_index contract, std::string_view id,
                                                                   bool localOnly) {
  std::vector<std::shared_ptr<void>> out;
  for (DiContainer* c = this; c; c = localOnly ? nullptr : c->parent()) {
    const auto* entries = c->Lookup(contract);
    if (!entries) continue;
    // Copied: making an instance may add bindings (a view binding itself) and rebuild the index.
    auto matches = *entries;
    for (auto& e : matches)
      if (e.binding->id == id) out.push_back(c->InstanceOf(*e.binding, e.contract));
  }
  return out;
}

// `contract` is the position in binding.contracts, and perContract runs parallel to it. With Foo
// bound under IFoo and IBar, 0 gives the IFoo view and 1 the IBar view; the two addresses may
// differ, so a caller may cast the void pointer only to the contract it asked for.
std::shared_ptr<void> DiContainer::InstanceOf(Binding& binding, size_t contract) {
  if (binding.instance) return binding.perContract[contract];
  auto made = Make(binding);
  // A transient instance is cast and handed out without being stored, so the next request makes
  // another.
  if (binding.scope == Scope::Transient && binding.source != Source::Instance)
    return binding.contracts[contract].cast(made);
  binding.SetInstance(std::move(made));
  return binding.perContract[contract];
}

std::shared_ptr<void> DiContainer::Make(Binding& binding) {
  if (!binding.HasConcrete() || !binding.contracts[0].cast)
    throw InjectionError(
        "The binding of " +
        ContractText(binding.contracts.empty() ? typeid(void) : binding.contracts[0].type, binding.id) +
        " has no concrete type to create" + AskerText() + ".");
  // Bind<IFoo>().To<Foo>().AsSingle() and Bind<IBar>().To<Foo>().AsSingle() are two bindings with
  // one key, so both get the same Foo. Methods stay out because the key cannot tell two of them
  // apart; each such binding caches its own result.
  if (binding.scope == Scope::Single && binding.source != Source::Method) {
    // One instance per concrete type and source, whichever binding asks first.
    std::string key = std::string(binding.concrete.name()) + "|" + SourceKey(binding.source) + "|" + binding.path;
    if (auto it = singles_.find(key); it != singles_.end()) return it->second;
    auto made = MakeFromSource(binding);
    // Stored only after creation succeeds, so a creation that throws leaves no entry and a later
    // request tries again.
    singles_.emplace(std::move(key), made);
    return made;
  }
  return MakeFromSource(binding);
}

std::shared_ptr<void> DiContainer::MakeFromSource(Binding& binding) {
  // Reached again while the flag is set when, say, A needs B and B needs A: the second request for
  // A throws here instead of recursing without end.
  if (binding.creating)
    throw InjectionError("Circular dependency: '" + FullTypeName(binding.concrete) + "' is needed to create itself" +
                         AskerText() + ".");
  CreatingGuard guard(binding);
  auto unavailable = [&](const char* what) {
    return InjectionError("'" + FullTypeName(binding.concrete) + "' cannot be made " + what + AskerText() + ".");
  };
  switch (binding.source) {
    case Source::New:
      // A creator is left empty when the concrete type does not support that source, so each case
      // tests its own before calling it.
      if (!binding.creators.fromNew) throw unavailable("with new (it is abstract or has no default constructor)");
      return binding.creators.fromNew(*this);
    case Source::Instance: return binding.instance;
    case Source::Method: return binding.method(*this);
    case Source::NewComponentOnNewGameObject:
      if (!binding.creators.fromNewComponent) throw unavailable("as a new component (it is not a component)");
      return binding.creators.fromNewComponent(*this);
    case Source::ComponentInNewPrefabResource: {
      if (!binding.creators.findComponent) throw unavailable("from a template (it is not a component)");
      auto prototype = Resources::Load<GameObject>(binding.path);
      if (!prototype)
        throw InjectionError("Could not load the template '" + binding.path + "' for '" +
                             FullTypeName(binding.concrete) + "'" + AskerText() + ".");
      auto copy = InstantiatePrefab(*prototype);
      auto component = binding.creators.findComponent(*copy);
      if (!component)
        throw InjectionError("The template '" + binding.path + "' has no component '" + FullTypeName(binding.concrete) +
                             "'" + AskerText() + ".");
      return component;
    }
    case Source::Resource: {
      if (!binding.creators.loadResource) throw unavailable("from the resources (it is not an asset type)");
      auto asset = binding.creators.loadResource(binding.path);
      if (!asset)
        throw InjectionError("Could not load the resource '" + binding.path + "' for '" +
                             FullTypeName(binding.concrete) + "'" + AskerText() + ".");
      return asset;
    }
  }
  return nullptr;
}

// Extra values are matched by type alone, whatever the member's identifier, and serve single
// members only; other kinds go straight to the bindings. Given two extras of one type, the first
// fills the first such member and the second the next.
void DiContainer::InjectingReflector::OnInject(reflect::InjectHandle& handle) {
  if (handle.kind() == reflect::InjectKind::Single) {
    for (auto& extra : extras_) {
      for (auto& view : extra.views) {
        if (view.type != handle.contract()) continue;
        handle.Set(view.value);
        // `view` refers into the cleared vector, so nothing may touch it after this; hence the
        // immediate return.
        extra.views.clear();  // each extra value fills one member
        return;
      }
    }
  }
  handle.Fill(container_);
}

std::shared_ptr<void> DiContainer::ResolveFor(std::type_index contract, std::string_view id, bool optional) {
  return ResolveContract(contract, id, optional);
}

std::vector<std::shared_ptr<void>> DiContainer::ResolveAllFor(std::type_index contract, std::string_view id) {
  return ResolveAllContract(contract, id, false);
}

std::function<std::shared_ptr<void>()> DiContainer::LazyFor(std::type_index contract, std::string_view id) {
  // A weak pointer, so that a lazy member does not keep its container alive.
  std::weak_ptr<DiContainer> weak = weak_from_this();
  // Captured now because the askers stack will have been popped by the time the function runs. The
  // identifier is copied too, as its view may not live that long.
  std::string asker = askers_.empty() ? std::string() : FullTypeName(askers_.back());
  return [weak, contract, id = std::string(id), asker]() -> std::shared_ptr<void> {
    auto container = weak.lock();
    if (!container)
      throw InjectionError("The container of the lazy " + ContractText(contract, id) +
                           (asker.empty() ? std::string() : " of '" + asker + "'") + " is gone.");
    // Looked up afresh on each call, so a transient binding gives a new instance every time.
    return container->ResolveContract(contract, id, false);
  };
}

void DiContainer::InjectGameObject(GameObject& root) {
  // Collected before any is injected, so that injection may change the tree without disturbing the
  // walk.
  std::vector<std::shared_ptr<Component>> components;
  root.VisitDepthFirst([&](const GameObject& go) {
    for (auto& c : go.components()) components.push_back(c);
    return true;
  });
  for (auto& c : components) InjectWith(*c, {});
}

std::shared_ptr<GameObject> DiContainer::InstantiatePrefab(const GameObject& original, Transform* parent) {
  auto copy = CloneDetached(original);
  // Must come between cloning and attaching: once attached, the components could wake with their
  // members still unfilled.
  InjectGameObject(*copy);
  InstantiateOptions options;
  options.parent = parent;
  AttachInstance(copy, original, options);
  return copy;
}

std::shared_ptr<GameObject> DiContainer::InstantiatePrefabResource(const std::string& path, Transform* parent) {
  auto prototype = Resources::Load<GameObject>(path);
  if (!prototype) throw InjectionError("Could not load the template '" + path + "'" + AskerText() + ".");
  return InstantiatePrefab(*prototype, parent);
}

void DiContainer::QueueForInject(std::shared_ptr<reflect::Reflectable> object) {
  if (!object) return;
  if (rootsResolved_) {
    InjectWith(*object, {});
    return;
  }
  injectQueue_.push_back(std::move(object));
}

void DiContainer::ResolveRoots() {
  if (rootsResolved_) return;
  // Objects queued while the queue is being injected are injected too.
  for (size_t i = 0; i < injectQueue_.size(); ++i) {
    // Copied out of the queue, because an injection that queues another object may reallocate the
    // vector.
    auto object = injectQueue_[i];
    InjectWith(*object, {});
  }
  injectQueue_.clear();
  // Set before the NonLazy bindings are made, so an object queued during their creation is
  // injected at once; the queue is not read again.
  rootsResolved_ = true;
  // A copy, since creating a service may add or remove bindings. Bindings added meanwhile are not
  // created by this pass.
  auto bindings = bindings_;
  for (auto& b : bindings)
    if (b->nonLazy && !b->contracts.empty()) InstanceOf(*b, 0);
}

void DiContainer::Initialize() {
  if (initialized_) return;
  ResolveRoots();
  // Set before the services run, so a service that calls back into Initialize does not start a
  // second round.
  initialized_ = true;
  // Local only: the parent's services belong to the parent's own Initialize. The whole list is
  // made before the first service is initialised.
  for (auto& service : ResolveAllContract(typeid(IInitializable), {}, true))
    static_cast<IInitializable*>(service.get())->Initialize();
  // Resolved once, so bindings added later get no ticks. A transient service bound under both
  // IInitializable and ITickable would be initialised as one object and ticked as another; a
  // cached or single scope keeps them the same.
  tickables_ = ResolveAllContract(typeid(ITickable), {}, true);
  lateTickables_ = ResolveAllContract(typeid(ILateTickable), {}, true);
  if (!tickables_.empty()) tickHook_ = FrameLoop::AddHook(FramePhase::Tick, [this] { Tick(); });
  if (!lateTickables_.empty()) lateTickHook_ = FrameLoop::AddHook(FramePhase::LateTick, [this] { LateTick(); });
}

// One failing service must not keep the others from their frame.
void DiContainer::Tick() {
  // A copy, so a service may dispose the container during its tick; the remaining services still
  // get this one.
  auto services = tickables_;
  for (auto& s : services) {
    RunLoggingErrors([&] { static_cast<ITickable*>(s.get())->Tick(); });
  }
}

void DiContainer::LateTick() {
  auto services = lateTickables_;
  for (auto& s : services) {
    RunLoggingErrors([&] { static_cast<ILateTickable*>(s.get())->LateTick(); });
  }
}

void DiContainer::Unhook() {
  // -1 means no hook, which makes a repeated call harmless, as when the destructor runs after
  // Dispose.
  if (tickHook_ >= 0) FrameLoop::RemoveHook(tickHook_);
  if (lateTickHook_ >= 0) FrameLoop::RemoveHook(lateTickHook_);
  tickHook_ = lateTickHook_ = -1;
}

void DiContainer::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  Unhook();
  injectQueue_.clear();
  tickables_.clear();
  lateTickables_.clear();
  // Only what was made: disposing must not create services just to dispose them.
  std::vector<std::shared_ptr<void>> made;
  // Transient instances are never stored in their binding, so they are not found here; objects
  // given by FromInstance are.
  for (auto& b : bindings_)
    for (size_t i = 0; i < b->contracts.size(); ++i)
      if (b->contracts[i].type == typeid(IDisposable) && b->instance) made.push_back(b->perContract[i]);
  // Runs on the collected list, so a service that unbinds something while being disposed does not
  // upset the loop over bindings_.
  for (auto& service : made) {
    RunLoggingErrors([&] { static_cast<IDisposable*>(service.get())->Dispose(); });
  }
}

}  // namespace platform::di
