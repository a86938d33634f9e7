#pragma once
// Small extension operations: a random element of a list, a value scaled by a
// random factor, add-or-get of a component, and the layout rectangle of a
// component's object.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/ui/rect_transform.h"

namespace Cadmora::Utils::Extensions {

// An element at a uniformly random index (the engine's integer range).
template <class List>
const auto& RandomElement(const List& list) {
  if (std::empty(list)) throw std::logic_error("The source sequence is empty.");
  const int index = platform::Random::Range(0, static_cast<int>(std::size(list)));
  return *std::next(std::begin(list), index);
}

// A random value between (1 - a/2) and (1 + a/2) times value, a = amount in [0, 1].
inline float Randomize(float value, float amount) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  const float r = platform::Random::value();
  return (1.0f - a / 2.0f) * value + a * r * value;
}

struct SceneObjectExtensions {
  template <class T>
  static T* AddOrGetComponent(platform::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
  }
  static platform::ui::RectTransform* rectTransform(const platform::Component& component) {
    return platform::ui::GetRectTransform(component);
  }
};

}  // namespace Cadmora::Utils::Extensions

namespace Cadmora::Utils {

// Editor annotations, kept as data: the bounds of a two-number range field, and
// a method offered as a button. Neither does anything at run time.
struct MinMaxSliderAttribute {
  float min = 0;
  float max = 1;
};
struct EditorButtonAttribute {};

}  // namespace Cadmora::Utils
