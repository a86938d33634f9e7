#pragma once
// FromResourceSettings: binds a settings asset loaded from the built-in resources
// at path + "/" + the asset type's name ("Settings" when no path is given), as one
// single instance made with the container's roots:
//   FromResourceSettings(container.Bind<SoundSettings>());
// The asset type is the first type of the binding that is a settings asset (an
// Object that is neither a component nor a game object); a binding without one is
// an error at installation, a missing asset an error when the binding is resolved.
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/di/binding_builder.h"
#include "platform/di/injection_error.h"
#include "platform/di/type_names.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Commands {

template <class T>
inline constexpr bool IsSettingsAsset =
    std::is_base_of_v<platform::Object, T> && !std::is_base_of_v<platform::Component, T> &&
    !std::is_base_of_v<platform::GameObject, T>;

namespace detail {

template <class... I>
struct FirstSettingsAsset {
  using type = void;
};
template <class First, class... Rest>
struct FirstSettingsAsset<First, Rest...> {
  using type = std::conditional_t<IsSettingsAsset<First>, First, typename FirstSettingsAsset<Rest...>::type>;
};

// The asset's file name: the registered name, else the unqualified class name.
template <class T>
std::string SettingsAssetName() {
  if (const auto* info = platform::reflect::TypeRegistry::Instance().Find(typeid(T))) return info->name;
  std::string full = platform::di::FullTypeName(typeid(T));
  auto dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace detail

template <class... I>
platform::di::BindingBuilder<I...>& FromResourceSettings(platform::di::BindingBuilder<I...>& builder,
                                                         const std::string& path = {}) {
  using Asset = typename detail::FirstSettingsAsset<I...>::type;
  if constexpr (std::is_void_v<Asset>) {
    throw platform::di::InjectionError("FromResourceSettings on a binding of '" +
                                       platform::di::FullTypeName(typeid(std::tuple_element_t<0, std::tuple<I...>>)) +
                                       "' that has no settings asset type");
  } else {
    const std::string folder = path.empty() ? std::string("Settings") : path;
    builder.template To<Asset>().FromResource(folder + "/" + detail::SettingsAssetName<Asset>()).AsSingle().NonLazy();
  }
  return builder;
}

template <class... I>
platform::di::BindingBuilder<I...>& FromResourceSettings(platform::di::BindingBuilder<I...>&& builder,
                                                         const std::string& path = {}) {
  return FromResourceSettings(builder, path);
}

}  // namespace Cadmora::Commands
