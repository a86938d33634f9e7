#include "framework/input/drag_info.h"

#include "framework/input/vector_text.h"
#include "platform/core/format.h"
#include "platform/core/math.h"

namespace NorwickGames::Input {
namespace {

// The engine's signed angle: the unsigned angle, negative for a clockwise turn; a
// zero cross product (no turn, or a half turn) counts as counter-clockwise.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
  float angle = platform::Angle(from, to);
  float cross = from.x * to.y - from.y * to.x;
  return cross >= 0.0f ? angle : -angle;
}

}  // namespace

DragInfo::DragInfo(glm::vec2 startPosition, glm::vec2 previousPosition, glm::vec2 currentPosition)
    : StartPosition(startPosition),
      PreviousPosition(previousPosition),
      CurrentPosition(currentPosition),
      Delta(currentPosition - previousPosition) {}

DragInfo DragInfo::CreateInitialDrag(glm::vec2 startPosition) {
  return DragInfo(startPosition, startPosition, startPosition);
}

DragInfo DragInfo::UpdateDrag(const DragInfo& drag, glm::vec2 currentPosition) {
  return DragInfo(drag.StartPosition, drag.CurrentPosition, currentPosition);
}

float DragInfo::GetOverallRotation(glm::vec2 point) const {
  return SignedAngle(StartPosition - point, CurrentPosition - point);
}

float DragInfo::GetDeltaRotation(glm::vec2 point) const {
  return SignedAngle(PreviousPosition - point, CurrentPosition - point);
}

std::string DragInfo::ToString() const {
  // Each placeholder takes its own vector: one pattern with "{0}" five times would
  // print the start position five times.
  return platform::Format(
      "(DragInfo) start position: {0}, previous position: {1}, current position: {2}, delta: {3}, overall delta: {4}",
      VectorText(StartPosition), VectorText(PreviousPosition), VectorText(CurrentPosition), VectorText(Delta),
      VectorText(OverallDelta()));
}

}  // namespace NorwickGames::Input
