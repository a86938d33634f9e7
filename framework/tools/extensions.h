#pragma once
// Extensions: a shuffled copy of a sequence, and a direction projected onto a contact
// plane.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/random.h"

namespace NorwickGames::Tools {

struct Extensions {
  // A new list with the sequence's items in random order (the engine's global
  // generator, Fisher-Yates from the front); the sequence is unchanged.
  template <class Sequence>
  static auto Shuffle(const Sequence& sequence) {
    using Item = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<Item> list(std::begin(sequence), std::end(sequence));
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      int j = platform::Random::Range(i, count);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    return list;
  }

  // direction - normal x dot(direction, normal); the normal is taken as given, not
  // normalised first.
  static glm::vec3 ProjectOnContactPlane(const glm::vec3& direction, const glm::vec3& normal) {
    return direction - normal * glm::dot(direction, normal);
  }
};

}  // namespace NorwickGames::Tools
