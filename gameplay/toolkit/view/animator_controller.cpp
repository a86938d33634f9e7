/*
 * Draws a new random number at a set interval, stores it in a field and passes it to the animator,
 * so PlayRandom chooses by the value the graph last received. Awake finds the animator and starts
 * the drawing coroutine, and OnDestroy stops it. Without an animator the number keeps changing but
 * nothing plays.
 */
#include "gameplay/toolkit/view/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Player {

int AnimatorController::RandomNumberParam() {
  static const int hash = platform::anim::Animator::StringToHash("RandomNumber");
  return hash;
}

void AnimatorController::Awake() {
  TargetAnimator = GetComponent<platform::anim::Animator>();
  if (!TargetAnimator)
    platform::Debug::LogError("AnimatorController on '" + gameObject()->name() + "' needs an Animator on its object.");
  routine_ = StartCoroutine(UpdateRandoms());
}

void AnimatorController::OnDestroy() {
  if (routine_) StopCoroutine(routine_);
  routine_ = nullptr;
}

// The loop has no exit of its own and relies on OnDestroy to stop it. The range is read again on
// every pass, so a change at run time counts from the next draw.
platform::async::Routine AnimatorController::UpdateRandoms() {
  while (true) {
    SetRandomNumber(platform::Random::Range(randomsRange.x, randomsRange.y));
    co_await platform::async::WaitForSeconds{randomsUpdateTime};
  }
}

void AnimatorController::SetRandomNumber(float value) {
  randomNumber = value;
  if (TargetAnimator) TargetAnimator->SetFloat(RandomNumberParam(), value);
}

void AnimatorController::Play(const std::string& stateName) {
  if (TargetAnimator) TargetAnimator->Play(stateName);
}

void AnimatorController::PlayRandom(const std::vector<std::string>& statesNames) {
  if (statesNames.empty())
    throw std::out_of_range("AnimatorController.PlayRandom on '" + gameObject()->name() +
                            "': the list of state names is empty.");
  int count = static_cast<int>(statesNames.size());
  // With three names, 0.5 gives floor(1.5) = 1, the second name, while 1.0 gives 3 and is clamped
  // to 2. The clamp also covers a randomsRange outside 0 to 1.
  int index = std::clamp(static_cast<int>(std::floor(randomNumber * static_cast<float>(count))), 0, count - 1);
  Play(statesNames[static_cast<size_t>(index)]);
}

void AnimatorController::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("randomsUpdateTime", randomsUpdateTime);
  r.Field("randomsRange", randomsRange);
  r.Field("randomNumber", randomNumber);
}

VANTRELS_REGISTER_AS(AnimatorController, platform::Component, "NorwickGames.Quenby.Player.AnimatorController");

}  // namespace NorwickGames::Quenby::Player
