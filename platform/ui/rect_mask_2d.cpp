/*
 * Tracks the enabled masks in one static list and works out the clip rectangle for an object by
 * walking up its ancestors. The list lets anyEnabled and ClipFor answer at once when no mask is in
 * use.
 */
#include "platform/ui/rect_mask_2d.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {
namespace {

std::vector<RectMask2D*>& Enabled() {
  static std::vector<RectMask2D*> masks;
  return masks;
}

}  // namespace

// The list holds raw pointers, so a destroyed mask must not stay in it.
RectMask2D::~RectMask2D() { std::erase(Enabled(), this); }

void RectMask2D::OnEnable() {
  // Erasing first keeps a mask from being listed twice.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

void RectMask2D::OnDisable() { std::erase(Enabled(), this); }

bool RectMask2D::anyEnabled() { return !Enabled().empty(); }

std::optional<Rect> RectMask2D::ClipFor(const GameObject& object) {
  if (Enabled().empty()) return std::nullopt;
  std::optional<Rect> clip;
  // Starts at the object itself, so a mask also cuts its own object's drawing.
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    const auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    const auto* rect = t->gameObject()->GetComponent<RectTransform>();
    if (!rect) continue;
    const auto corners = rect->GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
      x0 = std::min(x0, c.x);
      y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x);
      y1 = std::max(y1, c.y);
    }
    if (clip) {
      x0 = std::max(x0, clip->xMin());
      y0 = std::max(y0, clip->yMin());
      x1 = std::min(x1, clip->xMax());
      y1 = std::min(y1, clip->yMax());
    }
    // Masks spanning x 0 to 50 and 80 to 120 give x0 = 80 and x1 = 50; the max turns that into an
    // empty box at 80 instead of a negative width. An empty box still clips everything, unlike no
    // value.
    clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  return clip;
}

VANTRELS_REGISTER(RectMask2D, platform::Component);

}  // namespace platform::ui
