#pragma once
// Registration of configuration objects. The configuration module creates one of
// each registered class at installation and binds it under its own type and the
// interfaces it lists, so the macro keeps a typed binder beside the registry entry:
//
//   VANTRELS_CONFIGURABLE(WalletConfig).Library("Cadmora.Wallet").Position(10).Interfaces<IWalletConfig>();
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/di/di_container.h"
#include "platform/reflect/type_registry.h"
#include "services/configs/fill/config_property.h"

namespace Cadmora::Configs {

using ConfigurableBinder =
    std::function<void(platform::di::DiContainer&, const std::shared_ptr<AutoConfigurable>& instance)>;

class ConfigurableBinders {
 public:
  static std::unordered_map<std::type_index, ConfigurableBinder>& Table() {
    static std::unordered_map<std::type_index, ConfigurableBinder> table;
    return table;
  }
  // Null when the class was registered without VANTRELS_CONFIGURABLE.
  static const ConfigurableBinder* Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
  }
};

template <class T>
struct ConfigurableBinderRegistration {
  static_assert(std::is_base_of_v<AutoConfigurable, T>, "a configuration object derives from AutoConfigurable");
  static_assert(std::is_default_constructible_v<T>, "a configuration object needs a parameterless constructor");
  ConfigurableBinderRegistration() {
    ConfigurableBinders::Table()[typeid(T)] = [](platform::di::DiContainer& container,
                                                 const std::shared_ptr<AutoConfigurable>& instance) {
      container.BindInterfacesAndSelfTo<T>().FromInstance(std::static_pointer_cast<T>(instance));
    };
  }
};

}  // namespace Cadmora::Configs

#define VANTRELS_CONFIGURABLE(T)                                                                       \
  [[maybe_unused]] static const ::Cadmora::Configs::ConfigurableBinderRegistration<T> VANTRELS_CONCAT( \
      vantrels_configurable_, __COUNTER__);                                                            \
  VANTRELS_REGISTER(T, ::Cadmora::Configs::AutoConfigurable)
