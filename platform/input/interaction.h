#pragma once
// Interactions: the small state machines that decide when a binding's control
// changes start, perform or cancel its action.
//
//   none (default)  Button: started and performed on press, canceled on release.
//                   Value: started on the first actuation, performed on every change
//                   while actuated, canceled when the value drops to zero.
//                   PassThrough: performed on every change.
//   Press           behavior 0 (press only, the default): started and performed on
//                   press, canceled on release; 1 (release only): started on press,
//                   performed on release; 2 (press and release): started and
//                   performed on press, performed again on release.
//   Tap             started on press; performed on a release within `duration`
//                   (default InputSettings::defaultTapTime); canceled once held longer.
//   Hold            started on press; performed once held for `duration` (default
//                   InputSettings::defaultHoldTime); canceled on release.
//
// Written as in an action asset: "Tap", "Hold(duration=0.6)", "Press(behavior=1)",
// several separated by commas. Durations are measured on the real-time clock, from
// the frame in which the press was processed.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_types.h"

namespace platform::input {

class InputAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class InteractionKind { Default, Press, Tap, Hold };
enum class PressBehavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

struct InteractionSpec {
  InteractionKind kind = InteractionKind::Default;
  std::optional<float> duration;
  std::optional<float> pressPoint;
  PressBehavior behavior = PressBehavior::PressOnly;

  std::string name() const;  // "Tap", "Hold", "Press", or "" for the default
};

// Throws InputAssetError for an unknown interaction or parameter.
std::vector<InteractionSpec> ParseInteractions(std::string_view text);

// What the interaction asks its action to report: the phase and when the
// interaction started.
using InteractionEmit = std::function<void(InputActionPhase phase, double startTime)>;

class InteractionRunner {
 public:
  InteractionRunner(InteractionSpec spec, InputActionType actionType);

  void OnChange(glm::vec2 value, double now, const InteractionEmit& emit);
  // Time passing with no change: the tap's and the hold's deadlines.
  void OnTime(double now, const InteractionEmit& emit);
  // The action is being disabled: a running interaction reports canceled.
  void Cancel(double now, const InteractionEmit& emit);
  // Back to waiting, reporting nothing (the engine is torn down).
  void Forget() {
    phase_ = InputActionPhase::Waiting;
    pressed_ = false;
  }

  InputActionPhase phase() const { return phase_; }
  const InteractionSpec& spec() const { return spec_; }

 private:
  bool IsActuated(glm::vec2 value) const;
  float PressPoint() const;
  float TapTime() const;
  float HoldTime() const;
  void ChangeDefault(bool actuated, double now, const InteractionEmit& emit);

  InteractionSpec spec_;
  InputActionType actionType_;
  InputActionPhase phase_ = InputActionPhase::Waiting;
  double startTime_ = 0.0;
  bool pressed_ = false;
};

}  // namespace platform::input
