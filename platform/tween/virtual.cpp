/*
 * Animates plain values that belong to no object, and runs a callback after a delay. Float and
 * Vector3 both go through one template, which gives To a getter and a setter over a shared value;
 * a delayed call is a sequence made of an interval followed by a callback.
 */
#include "platform/tween/virtual.h"

#include <memory>

#include "platform/tween/sequence.h"
#include "platform/tween/to.h"
#include "platform/tween/tweens.h"

namespace platform::tween {

namespace {

template <class T>
Tween Virtual(const T& from, const T& to, float duration, std::function<void(const T&)> onUpdate) {
  // The tween's own value lives with the tween: the getter and setter share it.
  auto value = std::make_shared<T>(from);
  return To<T>([value] { return *value; },
               [value, onUpdate = std::move(onUpdate)](const T& v) {
                 *value = v;
                 // The new value is stored before the callback runs, and an empty callback is
                 // allowed.
                 if (onUpdate) onUpdate(v);
               },
               to, duration);
}

}  // namespace

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
  // The wrapping lambda is never an empty function, so the check in Virtual always passes here and
  // f needs its own test.
  return Virtual<float>(from, to, duration, [f = std::move(onUpdate)](const float& v) {
    if (f) f(v);
  });
}

Tween DOVirtual::Vector3(const glm::vec3& from, const glm::vec3& to, float duration,
                         std::function<void(const glm::vec3&)> onUpdate) {
  return Virtual<glm::vec3>(from, to, duration, std::move(onUpdate));
}

float DOVirtual::EasedValue(float from, float to, float t, Ease ease) {
  EaseParams params;
  params.ease = ease == Ease::Unset ? Tweens::defaultEase() : ease;
  // The result is not clamped: from 10 to 20, an ease that overshoots to 1.1 gives 21.
  return from + (to - from) * params(t);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  Sequence call = Sequence::Create();
  call.AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(ignoreTimeScale);
  return call;
}

}  // namespace platform::tween
