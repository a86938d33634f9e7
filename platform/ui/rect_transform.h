#pragma once
// RectTransform: the layout rectangle of a UI object, a component beside the
// object's Transform (Transform is final and stays the one owner of the tree).
//
// The rectangle is laid out against the parent's RectTransform: anchors are
// fractions of the parent rectangle, sizeDelta is the size beyond what the anchors
// span, anchoredPosition places the pivot relative to the anchor reference point.
// A RectTransform whose parent has none lays out against a zero rectangle at the
// parent's origin; a root Canvas drives its own rectangle to the scaled screen.
//
// Storage. anchoredPosition is stored here and written into the Transform's local
// x and y, so rotation, scale and world matrices stay the Transform's business. We
// rejected deriving anchoredPosition from the local position alone: a parent that
// resizes would then shift every stretched child. Instead the last written local
// position is remembered; when something else moved the Transform (a position
// tween, SetParent keeping the world pose) the next sync adopts that move into
// anchoredPosition, so both ways of moving a UI object keep working.
#include <array>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform::ui {

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const;
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  // Moves the rectangle so that it turns about the new pivot, like the engine's setter:
  // the anchored position is kept, so the rectangle shifts.
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);

  // The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  // Corners bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // Makes rect().size on the axis equal to `size`, whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the axis to one edge of the parent, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's layout rectangle, or null when the parent has none.
  RectTransform* parentRectTransform() const;
  // The parent's rectangle in the parent's local space (a zero one without a parent rect).
  Rect parentRect() const;

  // True when the screen point falls inside the rectangle (an overlay canvas:
  // world space is screen pixels).
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  // The screen point in this rectangle's local space (z dropped).
  glm::vec2 ScreenPointToLocal(glm::vec2 screenPoint) const;

  // Writes the layout of this rectangle and of its ancestors into their Transforms,
  // root first, so world values read afterwards are current.
  void SyncFromRoot() const;
  // Writes the layout of this rectangle and every descendant.
  void SyncSubtree() const;

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  // While one lives, every layout counts as already written (a whole pass has
  // just run): rect() and the world queries skip re-syncing, which otherwise
  // repeats the walk up to the root for each rectangle asked. Only for passes
  // that change no layout on the way (the layout pass itself, hit tests).
  class SyncedScope {
   public:
    SyncedScope();
    ~SyncedScope();
    SyncedScope(const SyncedScope&) = delete;
    SyncedScope& operator=(const SyncedScope&) = delete;
  };

 private:
  glm::vec2 AnchorReference() const;
  void Adopt() const;  // takes a move made to the Transform behind our back
  void Apply() const;  // writes the local x and y

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f, 0.0f};
  mutable bool written_ = false;
  mutable glm::vec2 writtenLocal_{0.0f};
  mutable glm::vec2 writtenReference_{0.0f};
};

// The layout rectangle of a component's object, null when it has none.
RectTransform* GetRectTransform(const Component& component);

}  // namespace platform::ui
