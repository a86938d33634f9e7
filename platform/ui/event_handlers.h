#pragma once
// The pointer events a component can take by implementing one of these interfaces.
// The event system sends each event to the nearest object, from the hit graphic
// upwards, that has a live component implementing the interface, and there to
// every such component of that object.
#include <glm/glm.hpp>

#include "platform/input/pointer_input.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

struct PointerEventData {
  int pointerId = 0;
  input::MouseButton button = input::MouseButton::Left;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // since the previous event of this pointer
  bool dragging = false;
  GameObject* pointerPressRaycast = nullptr;    // the graphic's object hit by the press
  GameObject* pointerCurrentRaycast = nullptr;  // the graphic's object under the pointer now
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and release over the same click handler.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Moves of a press once it has travelled the drag threshold (or at once, for a
// handler that does not use the threshold, like a slider's knob).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace platform::ui
