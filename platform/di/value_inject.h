#pragma once
// Injection of plain values (flags, numbers, texts, enumerations): a command's
// `bool skipping; r.Inject(skipping);` receives the value a signal carries, or a
// value bound in the container. Values are copied into the member.
//
// bool, the usual integers, float, double and std::string are injectable here;
// another value type (an enumeration) is made injectable, at global scope, with
//   VANTRELS_INJECTABLE_VALUE(MyEnum);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/reflect/inject.h"

namespace platform::di {

template <class T>
struct ValueInjectTraits {
  using Contract = T;
  static constexpr reflect::InjectKind kind = reflect::InjectKind::Single;
  static void Fill(T& member, reflect::InjectResolver& r, std::string_view id, bool optional) {
    if (auto value = r.ResolveFor(typeid(T), id, optional)) member = *static_cast<const T*>(value.get());
  }
  static void Set(T& member, const std::shared_ptr<void>& value) {
    if (value) member = *static_cast<const T*>(value.get());
  }
};

}  // namespace platform::di

#define VANTRELS_INJECTABLE_VALUE(T) \
  template <>                        \
  struct platform::reflect::InjectTraits<T> : platform::di::ValueInjectTraits<T> {}

VANTRELS_INJECTABLE_VALUE(bool);
VANTRELS_INJECTABLE_VALUE(int);
VANTRELS_INJECTABLE_VALUE(unsigned);
VANTRELS_INJECTABLE_VALUE(long);
VANTRELS_INJECTABLE_VALUE(long long);
VANTRELS_INJECTABLE_VALUE(float);
VANTRELS_INJECTABLE_VALUE(double);
VANTRELS_INJECTABLE_VALUE(std::string);
