#pragma once
// To: a tween of any value reached through a getter and a setter.
//
//   To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f);
//
// The start value is read when the tween starts (after its delay), not when it is
// made. Values: float, glm::vec2, glm::vec3, glm::vec4, Color and glm::quat (turned
// the short way by spherical interpolation; relative means "turn further by").
// The getter and setter are called only while the tween runs; a tween that writes
// into an object should name it with SetTarget, so it stops when the object goes.
#include <functional>
#include <type_traits>

#include "platform/tween/tween.h"
#include "platform/tween/value_tweener.h"

namespace platform::tween {

template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(const T&)>> setter,
         const T& end, float duration) {
  return Tween(
      detail::TweenManager::Create<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
}

}  // namespace platform::tween
