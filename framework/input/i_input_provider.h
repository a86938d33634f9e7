#pragma once
// IInputProvider: the pointer events the game listens to, in screen pixels (origin
// bottom-left): a tap, the pointer going down, moving and up, and a drag (start,
// each step, end). Subscribe with AddListener and keep the token to remove it.
// Events are raised only while input is enabled.
#include <glm/glm.hpp>

#include "framework/input/drag_info.h"
#include "platform/core/event.h"

namespace NorwickGames::Input {

class IInputProvider {
 public:
  using PositionEvent = platform::Event<glm::vec2>;
  using DragEvent = platform::Event<const DragInfo&>;

  virtual ~IInputProvider() = default;
  virtual PositionEvent& OnTap() = 0;
  virtual PositionEvent& OnPointerDown() = 0;
  virtual PositionEvent& OnPointerMove() = 0;
  virtual PositionEvent& OnPointerUp() = 0;
  virtual DragEvent& OnDragStart() = 0;
  virtual DragEvent& OnDrag() = 0;
  virtual DragEvent& OnDragEnd() = 0;
  // Where the current pointer device is, as the platform reports it.
  virtual glm::vec2 PointerPosition() const = 0;
  // Switch the whole action asset on or off.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

}  // namespace NorwickGames::Input
