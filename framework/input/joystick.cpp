/*
 * Turns a drag into a stick deflection. The drag's start fixes the centre, each step limits the
 * pointer's offset to Size and reports the result, and the end raises OnEnd. StartPosition and
 * Position hold the stick's geometry, and Distance and Direction are worked out from them at each
 * call.
 */
#include "framework/input/joystick.h"

#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Input {

VANTRELS_REGISTER(Joystick, void).Interfaces<platform::di::IInitializable>();

Joystick::~Joystick() { Unsubscribe(); }

void Joystick::Reflect(platform::reflect::Reflector& r) { r.Inject(InputProvider); }

float Joystick::Distance() const { return platform::Distance(Position, StartPosition); }

glm::vec2 Joystick::Direction() const {
  // A knob exactly on the threshold is still in the dead zone. With Threshold 0 this also keeps a
  // zero offset away from the normalization.
  if (Distance() <= Threshold) return glm::vec2(0.0f);
  return platform::Normalized(Position - StartPosition);
}

void Joystick::Initialize() { Enable(); }

void Joystick::Enable() {
  // Without a provider subscribed_ stays false, so a later Enable can still subscribe.
  if (subscribed_ || !InputProvider) return;
  subscribed_ = true;
  startToken_ = InputProvider->OnDragStart().AddListener([this](const DragInfo& info) { OnDragStarted(info); });
  dragToken_ = InputProvider->OnDrag().AddListener([this](const DragInfo& info) { OnDragged(info); });
  endToken_ = InputProvider->OnDragEnd().AddListener([this](const DragInfo& info) { OnDragEnded(info); });
}

void Joystick::Disable() {
  if (isDragging_) {
    // Cleared before the event, so listeners of OnEnd see isDragging() as false.
    isDragging_ = false;
    OnEnd.Invoke();
  }
  Unsubscribe();
}

void Joystick::Unsubscribe() {
  if (!subscribed_ || !InputProvider) return;
  subscribed_ = false;
  InputProvider->OnDragStart().RemoveListener(startToken_);
  InputProvider->OnDrag().RemoveListener(dragToken_);
  InputProvider->OnDragEnd().RemoveListener(endToken_);
}

void Joystick::EndDrag() {
  isDragging_ = false;
  OnEnd.Invoke();
}

void Joystick::OnDragStarted(const DragInfo& info) {
  isDragging_ = true;
  StartPosition = info.StartPosition;
  Position = info.StartPosition;
  OnStart.Invoke();
}

void Joystick::OnDragged(const DragInfo& info) {
  float size = Size > 0.0f ? Size : 0.0f;
  glm::vec2 pull = info.CurrentPosition - StartPosition;
  float length = platform::Magnitude(pull);
  // With Size 50 and a pull of (60, 80) the length is 100, so the pull becomes (30, 40): same
  // direction, 50 pixels long.
  if (length > size) pull = length > 0.0f ? pull * (size / length) : glm::vec2(0.0f);
  Position = StartPosition + pull;
  OnDrag.Invoke(size > 0.0f ? Direction() * Distance() / size : glm::vec2(0.0f));
}

void Joystick::OnDragEnded(const DragInfo&) {
  isDragging_ = false;
  OnEnd.Invoke();
}

}  // namespace NorwickGames::Input
