/*
 * Computes UI rectangles from anchors, pivot and size, and keeps the matching Transform position
 * in step. Sizes are worked out on demand from the parent's rectangle. Positions flow both ways:
 * Adopt takes in moves made directly on the Transform, and Apply writes the anchored position
 * back, so Adopt has to run first or such a move is lost. Queries in world or screen space sync
 * the chain of parents before they use the matrices.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"

namespace platform::ui {

VANTRELS_REGISTER(RectTransform, platform::Component);
VANTRELS_ENUM_NAMES(RectTransform::Axis,
                    {{RectTransform::Axis::Horizontal, "Horizontal"}, {RectTransform::Axis::Vertical, "Vertical"}});
VANTRELS_ENUM_NAMES(RectTransform::Edge, {{RectTransform::Edge::Left, "Left"},
                                          {RectTransform::Edge::Right, "Right"},
                                          {RectTransform::Edge::Top, "Top"},
                                          {RectTransform::Edge::Bottom, "Bottom"}});

RectTransform* GetRectTransform(const Component& component) { return component.GetComponent<RectTransform>(); }

RectTransform* RectTransform::parentRectTransform() const {
  Transform* t = transform();
  Transform* parent = t ? t->parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
  RectTransform* parent = parentRectTransform();
  return parent ? parent->rect() : Rect{};
}

glm::vec2 RectTransform::AnchorReference() const {
  // The point between the anchors that the pivot would sit on with a zero offset.
  Rect p = parentRect();
  // Per axis: anchors 0 and 1 with pivot 0.5 give 0.5, the middle of the parent.
  glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return p.position() + p.size() * anchor;
}

namespace {
// A count rather than a flag, so scopes may nest. While it is above zero, rect and SyncFromRoot
// trust the layout as it stands, so the caller must have updated it beforehand.
int syncedScopes = 0;
}  // namespace

RectTransform::SyncedScope::SyncedScope() { ++syncedScopes; }
RectTransform::SyncedScope::~SyncedScope() { --syncedScopes; }

Rect RectTransform::rect() const {
  // A root canvas's rectangle is the screen's: drive it first, so a rectangle
  // asked for before any frame has run already sees the screen size.
  if (syncedScopes == 0)
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->DriveRootRect();
  // A parent 800 wide, anchors 0.25 and 0.75 and a sizeDelta of 20 give 400 + 20 = 420. The pivot
  // is the local origin, so with pivot 0.5 the rectangle runs from -210 to 210.
  glm::vec2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  glm::vec2 min = -pivot_ * size;
  return Rect{min.x, min.y, size.x, size.y};
}

// A local position other than the one Apply last wrote means that something moved the Transform
// itself. With reference 100 and offset 20, Apply wrote 120; if the Transform now says 150, the
// offset becomes 50. Before the first Apply there is nothing to compare, and the stored offset
// stands.
void RectTransform::Adopt() const {
  Transform* t = transform();
  if (!t || !written_) return;
  glm::vec3 local = t->localPosition();
  if (local.x != writtenLocal_.x || local.y != writtenLocal_.y)
    anchoredPosition_ = glm::vec2(local) - writtenReference_;
}

void RectTransform::Apply() const {
  Transform* t = transform();
  if (!t) return;
  glm::vec2 reference = AnchorReference();
  glm::vec2 xy = reference + anchoredPosition_;
  glm::vec3 local = t->localPosition();
  // The layout owns x and y only; z stays as the Transform has it.
  t->SetLocalPosition({xy.x, xy.y, local.z});
  written_ = true;
  writtenLocal_ = xy;
  writtenReference_ = reference;
}

void RectTransform::SyncFromRoot() const {
  if (syncedScopes > 0) return;
  std::vector<const RectTransform*> chain;
  // The chain ends at the first parent without a RectTransform. It holds at least this object, so
  // back() below is valid.
  for (const RectTransform* r = this; r; r = r->parentRectTransform()) chain.push_back(r);
  if (Canvas* canvas = chain.back()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->DriveRootRect();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->Adopt();
    (*it)->Apply();
  }
}

void RectTransform::SyncSubtree() const {
  Adopt();
  Apply();
  Transform* t = transform();
  if (!t) return;
  // A child without a RectTransform ends the descent on its branch.
  for (auto& child : t->children())
    if (auto* r = child->GetComponent<RectTransform>()) r->SyncSubtree();
}

glm::vec2 RectTransform::anchoredPosition() const {
  Adopt();
  return anchoredPosition_;
}

// The setters adopt under the old values, then apply under the new. The anchored position is kept,
// so the object moves: in a parent 800 wide, with anchorMax 1 and pivot 0.5, raising anchorMin
// from 0 to 0.5 shifts the reference from 0.5 to 0.75, or 200 units.
void RectTransform::SetAnchorMin(glm::vec2 v) {
  Adopt();
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  Adopt();
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetPivot(glm::vec2 v) {
  Adopt();
  pivot_ = v;
  Apply();
}

// No Adopt here: the new value replaces whatever an outside move would have given.
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Adopt();
  sizeDelta_ = v;
  Apply();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

// Moves the lower-left corner and leaves the upper-right where it is. From size 100, pivot 0.5 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so offsetMax is
// still 50. The call to offsetMin has already adopted outside moves.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 shift = v - offsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += shift * (glm::vec2(1.0f) - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 shift = v - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += shift * pivot_;
  Apply();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  // Order: bottom-left, top-left, top-right, bottom-right.
  return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMax(), 0.0f),
          glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  SyncFromRoot();
  auto corners = GetLocalCorners();
  glm::mat4 m = transform()->localToWorldMatrix();
  for (auto& c : corners) c = MultiplyPoint(m, c);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Adopt();
  int a = static_cast<int>(axis);
  // Solves the size formula of rect for sizeDelta: a wanted 300 over an anchor span of 400 needs
  // -100.
  sizeDelta_[a] = size - parentRect().size()[a] * (anchorMax_[a] - anchorMin_[a]);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Adopt();
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[a] = anchor;
  anchorMax_[a] = anchor;
  sizeDelta_[a] = size;
  // Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, so the rectangle spans -110 to -10
  // from that edge. The other axis is left alone.
  anchoredPosition_[a] = fromEnd ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
  Apply();
}

glm::vec2 RectTransform::ScreenPointToLocal(glm::vec2 screenPoint) const {
  SyncFromRoot();
  return glm::vec2(transform()->InverseTransformPoint(glm::vec3(screenPoint, 0.0f)));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  Rect r = rect();
  glm::vec2 p = ScreenPointToLocal(screenPoint);
  // Both edges included: a tap on a button's border line belongs to the button.
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RectTransform::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  Adopt();  // a copy must see a move made to the Transform since the last sync
  // Values read in here reach the Transform at the next Apply, not at once.
  r.Field("anchorMin", anchorMin_);
  r.Field("anchorMax", anchorMax_);
  r.Field("anchoredPosition", anchoredPosition_);
  r.Field("sizeDelta", sizeDelta_);
  r.Field("pivot", pivot_);
}

}  // namespace platform::ui
