#pragma once
// DragInfo: one moment of a drag, in screen pixels. Immutable: every step of the
// drag makes a new record from the one before, so a listener may keep a record and
// trust that it never changes under it.
#include <string>

#include <glm/glm.hpp>

namespace NorwickGames::Input {

class DragInfo {
 public:
  DragInfo(glm::vec2 startPosition, glm::vec2 previousPosition, glm::vec2 currentPosition);

  const glm::vec2 StartPosition;     // where the pointer went down
  const glm::vec2 PreviousPosition;  // the position of the record before this one
  const glm::vec2 CurrentPosition;
  const glm::vec2 Delta;  // CurrentPosition - PreviousPosition

  glm::vec2 OverallDelta() const { return CurrentPosition - StartPosition; }

  // A record at the press point: all three positions there, no delta.
  static DragInfo CreateInitialDrag(glm::vec2 startPosition);
  // The next record: the same start, the drag's current position as previous.
  static DragInfo UpdateDrag(const DragInfo& drag, glm::vec2 currentPosition);

  // Signed degrees in [-180, 180], counter-clockwise positive, of the turn about
  // `point` from the start (or from the previous position) to the current position.
  float GetOverallRotation(glm::vec2 point) const;
  float GetDeltaRotation(glm::vec2 point) const;

  std::string ToString() const;
};

}  // namespace NorwickGames::Input
