#pragma once
// AnimatorController: the wrapper of a character's animator that feeds the
// animation graph a periodic random number ("RandomNumber"), so that idle and hit
// variations are picked by the same number in code (PlayRandom) and in the graph.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/animator.h"
#include "platform/async/routine.h"
#include "platform/core/component.h"

namespace NorwickGames::Quenby::Player {

class AnimatorController : public platform::Component {
 public:
  static int RandomNumberParam();
  static constexpr float FloatTolerance = 0.001f;

  platform::anim::Animator* TargetAnimator = nullptr;
  float randomsUpdateTime = 1.0f;
  glm::vec2 randomsRange{0.0f, 1.0f};

  float RandomNumber() const { return randomNumber; }
  void SetRandomNumber(float value);
  void Play(const std::string& stateName);
  // The state at floor(RandomNumber x count), clamped into the list. An empty list
  // throws std::out_of_range with a clear text (there is nothing to index).
  void PlayRandom(const std::vector<std::string>& statesNames);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::async::Routine UpdateRandoms();

  float randomNumber = 0.0f;
  platform::async::Routine* routine_ = nullptr;
};

}  // namespace NorwickGames::Quenby::Player
