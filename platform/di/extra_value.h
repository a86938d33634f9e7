#pragma once
// Extra values offered to one injection (Instantiate<T>(extras), Inject(object,
// extras), the values a signal carries for its commands). They are matched by
// type: an injected member whose contract equals one of a value's types takes the
// value instead of asking the container, and each value fills at most one member.
//
// An object offered as std::shared_ptr<T> matches T and the interfaces T registered
// in the type registry; a null pointer offers nothing, so the member then falls
// back to the container (and fails there when nothing is bound). A plain value is
// copied and matches its own type.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace platform::di {

struct ExtraValue {
  struct View {
    std::type_index type;
    std::shared_ptr<void> value;  // points to an object of exactly `type`
  };
  std::vector<View> views;

  static ExtraValue Of(std::type_index type, std::shared_ptr<void> value) {
    ExtraValue extra;
    if (value) extra.views.push_back(View{type, std::move(value)});
    return extra;
  }
};

using ExtraValues = std::vector<ExtraValue>;

template <class T>
ExtraValue MakeExtra(const std::shared_ptr<T>& object) {
  ExtraValue extra;
  if (!object) return extra;
  using Plain = std::remove_const_t<T>;
  auto self = std::const_pointer_cast<Plain>(object);
  extra.views.push_back({typeid(Plain), self});
  if (const auto* info = reflect::TypeRegistry::Instance().Find(typeid(Plain)))
    for (const auto& interface : info->interfaces)
      if (interface.type != typeid(Plain)) extra.views.push_back({interface.type, interface.cast(self)});
  return extra;
}

template <class T>
ExtraValue MakeExtra(T value) {
  using Plain = std::decay_t<T>;
  return ExtraValue::Of(typeid(Plain), std::make_shared<Plain>(std::move(value)));
}

inline ExtraValue MakeExtra(ExtraValue extra) { return extra; }

template <class... Args>
ExtraValues MakeExtras(Args&&... args) {
  ExtraValues extras;
  extras.reserve(sizeof...(Args));
  (extras.push_back(MakeExtra(std::forward<Args>(args))), ...);
  return extras;
}

}  // namespace platform::di
