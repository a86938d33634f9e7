/*
 * Parses interaction text into specs and runs each spec as a small state machine.
 * ParseInteractions splits the list, ParseOne reads one item and ApplyParameter its settings; the
 * first mistake throws. An InteractionRunner is then fed values by OnChange and the clock by
 * OnTime, and reports through the emit callback. It stores its new phase before each emit, because
 * a listener may disable the map and so call Cancel on this same runner; code that goes on after
 * an emit must read phase_ again.
 */
#include "platform/input/interaction.h"

#include <cctype>
#include <charconv>

#include "platform/input/control_path.h"
#include "platform/input/input_settings.h"

namespace platform::input {
namespace {

// Frame times are sums of 1/60 s steps, so a press held "exactly" the tap time
// lands a rounding error either side of it; the boundary belongs to the tap.
constexpr double timeTolerance = 1e-6;

// The casts matter: std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

float ParseNumber(std::string_view text, std::string_view whole) {
  text = Trim(text);
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "0.5s" and an empty value both throw. The full interaction
  // text serves only the message.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw InputAssetError("Invalid number '" + std::string(text) + "' in interactions '" + std::string(whole) + "'");
  return value;
}

void ApplyParameter(InteractionSpec& spec, std::string_view name, std::string_view value, std::string_view whole) {
  // A parameter on the wrong kind, such as a duration on Press, falls through to the
  // unknown-parameter error.
  if (EqualsIgnoringCase(name, "duration") && spec.kind != InteractionKind::Press) {
    spec.duration = ParseNumber(value, whole);
  } else if (EqualsIgnoringCase(name, "pressPoint")) {
    spec.pressPoint = ParseNumber(value, whole);
  } else if (EqualsIgnoringCase(name, "behavior") && spec.kind == InteractionKind::Press) {
    float behavior = ParseNumber(value, whole);
    // Checked before the cast, which would otherwise cut 1.5 down to 1 and accept it.
    if (behavior != 0.0f && behavior != 1.0f && behavior != 2.0f)
      throw InputAssetError("Invalid press behavior in interactions '" + std::string(whole) + "'");
    spec.behavior = static_cast<PressBehavior>(static_cast<int>(behavior));
  } else {
    throw InputAssetError("Unknown parameter '" + std::string(name) + "' in interactions '" + std::string(whole) + "'");
  }
}

InteractionSpec ParseOne(std::string_view item, std::string_view whole) {
  InteractionSpec spec;
  auto open = item.find('(');
  std::string_view name = Trim(item.substr(0, open));
  if (EqualsIgnoringCase(name, "Tap"))
    spec.kind = InteractionKind::Tap;
  else if (EqualsIgnoringCase(name, "Hold"))
    spec.kind = InteractionKind::Hold;
  else if (EqualsIgnoringCase(name, "Press"))
    spec.kind = InteractionKind::Press;
  else
    throw InputAssetError("Unknown interaction '" + std::string(name) + "'");
  if (open == std::string_view::npos) return spec;
  // The caller passes a trimmed item that is not empty, so back() is valid.
  if (item.back() != ')') throw InputAssetError("Unbalanced parenthesis in interactions '" + std::string(whole) + "'");
  // Drops the name and both parentheses: for "Hold(duration=0.4)" the open parenthesis is at 4 and
  // the size 18, leaving 12 characters, "duration=0.4".
  std::string_view params = item.substr(open + 1, item.size() - open - 2);
  // Empty parentheses and a trailing comma are accepted, as nothing but blanks is left to read.
  while (!Trim(params).empty()) {
    auto comma = params.find(',');
    std::string_view param = params.substr(0, comma);
    auto equals = param.find('=');
    if (equals == std::string_view::npos)
      throw InputAssetError("A parameter without a value in interactions '" + std::string(whole) + "'");
    ApplyParameter(spec, Trim(param.substr(0, equals)), param.substr(equals + 1), whole);
    if (comma == std::string_view::npos) break;
    params.remove_prefix(comma + 1);
  }
  return spec;
}

}  // namespace

std::string InteractionSpec::name() const {
  switch (kind) {
    case InteractionKind::Default: return "";
    case InteractionKind::Press: return "Press";
    case InteractionKind::Tap: return "Tap";
    case InteractionKind::Hold: return "Hold";
  }
  return "";
}

// In "Tap,Hold(duration=0.5,pressPoint=0.2)" the first comma is at depth 0 and splits, the second
// at depth 1 does not, giving two specs. Empty items are skipped, and empty text gives an empty
// list.
std::vector<InteractionSpec> ParseInteractions(std::string_view text) {
  std::vector<InteractionSpec> specs;
  std::string_view rest = Trim(text);
  // Commas separate interactions, except inside a parameter list.
  while (!rest.empty()) {
    size_t end = 0;
    int depth = 0;
    for (; end < rest.size(); ++end) {
      if (rest[end] == '(') ++depth;
      if (rest[end] == ')') --depth;
      if (rest[end] == ',' && depth == 0) break;
    }
    std::string_view item = Trim(rest.substr(0, end));
    if (!item.empty()) specs.push_back(ParseOne(item, text));
    rest = end < rest.size() ? Trim(rest.substr(end + 1)) : std::string_view{};
  }
  return specs;
}

InteractionRunner::InteractionRunner(InteractionSpec spec, InputActionType actionType)
    : spec_(std::move(spec)), actionType_(actionType) {}

// Settings are read at each use, not at construction, so a changed default reaches existing
// runners too.
float InteractionRunner::PressPoint() const {
  return spec_.pressPoint.value_or(InputSettings::current().defaultButtonPressPoint);
}
float InteractionRunner::TapTime() const { return spec_.duration.value_or(InputSettings::current().defaultTapTime); }
float InteractionRunner::HoldTime() const { return spec_.duration.value_or(InputSettings::current().defaultHoldTime); }

bool InteractionRunner::IsActuated(glm::vec2 value) const {
  float magnitude = glm::length(value);
  // Without an interaction, value and pass-through actions count anything other than zero as
  // input; all other cases need the press point, which itself counts as pressed.
  if (spec_.kind == InteractionKind::Default && actionType_ != InputActionType::Button) return magnitude > 0.0f;
  return magnitude >= PressPoint();
}

void InteractionRunner::ChangeDefault(bool actuated, double now, const InteractionEmit& emit) {
  // A pass-through action stays in Waiting and performs on every change, zero included, with a
  // duration of zero.
  if (actionType_ == InputActionType::PassThrough) {
    startTime_ = now;
    emit(InputActionPhase::Performed, startTime_);
    return;
  }
  if (actuated) {
    if (phase_ == InputActionPhase::Waiting) {
      startTime_ = now;
      phase_ = InputActionPhase::Started;
      emit(InputActionPhase::Started, startTime_);
      if (phase_ != InputActionPhase::Started) return;  // a listener disabled the action
      phase_ = InputActionPhase::Performed;
      emit(InputActionPhase::Performed, startTime_);
    } else if (actionType_ == InputActionType::Value) {
      // Later changes keep the first start time. For x values 0, 1, 2, 0 a Value action reports
      // nothing, then Started and Performed, then Performed, then Canceled.
      emit(InputActionPhase::Performed, startTime_);
    }
  } else if (phase_ != InputActionPhase::Waiting) {
    phase_ = InputActionPhase::Waiting;
    emit(InputActionPhase::Canceled, startTime_);
  }
}

void InteractionRunner::OnChange(glm::vec2 value, double now, const InteractionEmit& emit) {
  bool actuated = IsActuated(value);
  if (spec_.kind == InteractionKind::Default) {
    bool wasPressed = pressed_;
    pressed_ = actuated;
    // Buttons act on crossing the press point; values on every change.
    if (actionType_ == InputActionType::Button && actuated == wasPressed) return;
    ChangeDefault(actuated, now, emit);
    return;
  }
  // Only crossing the press point matters from here on; movement on one side of it is ignored.
  if (actuated == pressed_) return;
  pressed_ = actuated;

  if (actuated) {
    if (phase_ != InputActionPhase::Waiting) return;
    startTime_ = now;
    phase_ = InputActionPhase::Started;
    emit(InputActionPhase::Started, startTime_);
    // A listener that disabled the map has put the phase back to Waiting, and the press must not
    // perform after its cancel.
    if (phase_ != InputActionPhase::Started) return;
    // Tap and Hold remain Started here: a tap is decided by its release or deadline, a hold by
    // time.
    bool performNow = spec_.kind == InteractionKind::Press && spec_.behavior != PressBehavior::ReleaseOnly;
    if (performNow) {
      phase_ = InputActionPhase::Performed;
      emit(InputActionPhase::Performed, startTime_);
    }
    return;
  }

  // The press has already ended, for example a tap whose deadline passed in OnTime, so its release
  // reports nothing.
  if (phase_ == InputActionPhase::Waiting) return;
  // Kept because phase_ is reset before the emit, while Press still needs to know whether the
  // press performed.
  auto previous = phase_;
  phase_ = InputActionPhase::Waiting;
  switch (spec_.kind) {
    case InteractionKind::Tap:
      // With the default 0.2 s, a release after 0.15 s performs and one after 0.25 s cancels.
      emit(now - startTime_ <= TapTime() + timeTolerance ? InputActionPhase::Performed : InputActionPhase::Canceled,
           startTime_);
      break;
    // A release cancels a hold even after it has performed; that is how listeners learn it ended.
    case InteractionKind::Hold: emit(InputActionPhase::Canceled, startTime_); break;
    case InteractionKind::Press:
      // PressOnly ends with a cancel and ReleaseOnly performs now; the remaining behavior performs
      // a second time, provided the press did.
      if (spec_.behavior == PressBehavior::PressOnly)
        emit(InputActionPhase::Canceled, startTime_);
      else if (spec_.behavior == PressBehavior::ReleaseOnly || previous == InputActionPhase::Performed)
        emit(InputActionPhase::Performed, startTime_);
      break;
    case InteractionKind::Default: break;
  }
}

void InteractionRunner::OnTime(double now, const InteractionEmit& emit) {
  if (phase_ != InputActionPhase::Started) return;
  // Uses the same limit as the release test, so a press at exactly the tap time is still a tap in
  // both places.
  if (spec_.kind == InteractionKind::Tap && now - startTime_ > TapTime() + timeTolerance) {
    phase_ = InputActionPhase::Waiting;
    emit(InputActionPhase::Canceled, startTime_);
  } else if (spec_.kind == InteractionKind::Hold && now - startTime_ >= HoldTime() - timeTolerance) {
    // Leaving Started makes a hold perform once, however long it lasts.
    phase_ = InputActionPhase::Performed;
    emit(InputActionPhase::Performed, startTime_);
  }
}

void InteractionRunner::Cancel(double, const InteractionEmit& emit) {
  // The next value past the press point counts as a new press, even if no release was seen.
  pressed_ = false;
  if (phase_ == InputActionPhase::Waiting) return;
  phase_ = InputActionPhase::Waiting;
  // Pass-through actions drop an unfinished interaction without reporting it.
  if (actionType_ != InputActionType::PassThrough) emit(InputActionPhase::Canceled, startTime_);
}

}  // namespace platform::input
