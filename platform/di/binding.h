#pragma once
// One binding of a container: the contracts it answers, how it makes its
// instance, its identifier and scope. The container owns its bindings in
// installation order; the binding builder fills them in.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {
class GameObject;
}

namespace platform::di {

class DiContainer;

enum class Scope { Transient, Cached, Single };

enum class Source { New, Instance, Method, NewComponentOnNewGameObject, ComponentInNewPrefabResource, Resource };

struct Binding {
  using Cast = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;
  using Make = std::function<std::shared_ptr<void>(DiContainer&)>;

  struct Contract {
    std::type_index type;
    Cast cast;  // from the concrete instance (as void) to the contract's subobject; empty until the concrete type is
                // known
  };

  // How an instance of the concrete type is made, one way per source; set with the concrete type.
  struct Creators {
    Make fromNew;
    Make fromNewComponent;
    // The first component of the concrete type in a tree (for prefab sources).
    std::function<std::shared_ptr<void>(GameObject&)> findComponent;
    // The asset of the concrete type at a resources path, or null when there is none.
    std::function<std::shared_ptr<void>(const std::string&)> loadResource;
  };

  std::vector<Contract> contracts;
  std::type_index concrete = typeid(void);
  Creators creators;
  Source source = Source::New;
  std::string path;  // resource path of the resource sources
  Make method;       // Source::Method
  std::string id;
  Scope scope = Scope::Transient;
  bool nonLazy = false;

  // Cached instance (Cached, Single and instance bindings) and its view per contract.
  std::shared_ptr<void> instance;
  std::vector<std::shared_ptr<void>> perContract;
  bool creating = false;  // guards against a circular dependency

  bool HasConcrete() const { return concrete != typeid(void); }
  void SetInstance(std::shared_ptr<void> value) {
    instance = std::move(value);
    perContract.clear();
    perContract.reserve(contracts.size());
    for (auto& c : contracts) perContract.push_back(c.cast ? c.cast(instance) : nullptr);
  }
};

}  // namespace platform::di
