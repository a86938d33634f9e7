#pragma once
// InspectorSettings<T>: a holder that loads the settings asset "Settings/" + the
// name of T from the built-in resources, once.
//
// The original calls the overridable OnLoaded from its constructor; C++ does not
// dispatch a virtual call made by a base constructor to the derived class, so a
// subclass is made with Create<Derived>(), which constructs it and then runs its
// OnLoaded. A subclass that overrides nothing may be constructed directly.
#include <memory>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace Cadmora::Utils {

namespace inspector_detail {
// The unqualified class name of a type ("BlisterSettingsData").
std::string ShortTypeName(const std::type_info& type);
}  // namespace inspector_detail

template <class T>
class InspectorSettings {
 public:
  InspectorSettings() : path_("Settings/" + inspector_detail::ShortTypeName(typeid(T))) {
    Data = platform::Resources::Load<T>(path_);
    if (!Data) platform::Debug::LogError("Error while loading settings from path " + path_);
  }
  virtual ~InspectorSettings() = default;

  template <class Derived, class... Args>
  static std::shared_ptr<Derived> Create(Args&&... args) {
    auto made = std::make_shared<Derived>(std::forward<Args>(args)...);
    if (made->Data) static_cast<InspectorSettings*>(made.get())->OnLoaded();
    return made;
  }

  // The loaded asset, or null when there is none: users must test it.
  std::shared_ptr<T> Data;
  const std::string& path() const { return path_; }

 protected:
  virtual void OnLoaded() {}

 private:
  std::string path_;
};

}  // namespace Cadmora::Utils
