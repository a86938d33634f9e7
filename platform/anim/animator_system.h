#pragma once
// The list of enabled animators that the frame loop advances in its Animation phase.
#include <cstddef>

namespace platform::anim {

class Animator;

class AnimatorSystem {
 public:
  static void Add(Animator* animator);
  static void Remove(const Animator* animator);
  // Advances every enabled animator by its update mode's delta time.
  static void UpdateAll();
  static size_t count();
};

}  // namespace platform::anim
