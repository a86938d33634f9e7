/*
 * Flattens the enabled canvas trees into one list sorted from back to front. BuildDrawList starts
 * a walk at each active root canvas, and Visit records the visible graphics with three sort keys:
 * sorting order, canvas index and depth. The keys are dropped once the entries are sorted.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {
namespace {

struct Entry {
  int sortingOrder;
  int canvasIndex;
  int depth;
  DrawItem item;
};

// The sorting order is passed by value, so a nested canvas changes it for its own subtree and not
// for its siblings. The depth is passed by reference and keeps counting through the whole tree. An
// inactive object hides its children too.
void Visit(GameObject& go, int sortingOrder, int canvasIndex, int& depth, std::vector<Entry>& out) {
  if (!go.activeSelf()) return;
  if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled())
    sortingOrder = canvas->effectiveSortingOrder();
  for (auto* graphic : go.GetComponents<Graphic>()) {
    // The number is taken before the checks below, so skipped graphics leave gaps; only the
    // relative order matters.
    int d = depth++;
    if (!graphic->isActiveAndEnabled()) continue;
    auto* rect = graphic->rectTransform();
    if (!rect) continue;
    Color color = graphic->drawnColor();
    if (color.a <= 0.0f) continue;
    out.push_back(Entry{sortingOrder, canvasIndex, d, DrawItem{graphic, rect->GetWorldCorners(), color, sortingOrder}});
  }
  for (auto& child : go.transform()->children()) Visit(*child, sortingOrder, canvasIndex, depth, out);
}

}  // namespace

std::vector<DrawItem> BuildDrawList() {
  std::vector<Entry> entries;
  const auto& canvases = Canvas::enabledCanvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
    int depth = 0;
    Visit(*canvas->gameObject(), canvas->sortingOrder(), static_cast<int>(i), depth, entries);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // If canvases A and B both have order 0 and A was enabled first, A is painted first, but a
    // canvas nested in A that overrides its order with 1 is painted after B.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex < b.canvasIndex;
    return a.depth < b.depth;
  });
  std::vector<DrawItem> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.item);
  return out;
}

}  // namespace platform::ui
