#include "platform/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(GraphicRaycaster, platform::Component);

namespace {

struct Walk {
  glm::vec2 point;
  int canvasIndex = 0;
  int depth = 0;
  std::vector<std::pair<int, RaycastResult>> hits;  // with the root canvas's index
};

struct Scope {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool raycastable = false;
};

void Visit(GameObject& go, Scope scope, Walk& walk) {
  if (!go.activeSelf()) return;
  if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    // A nested canvas is hit-tested through its own raycaster, not its parent's.
    auto* raycaster = go.GetComponent<GraphicRaycaster>();
    scope = Scope{canvas, canvas->effectiveSortingOrder(), raycaster && raycaster->enabled()};
  }
  for (auto* graphic : go.GetComponents<Graphic>()) {
    int depth = walk.depth++;
    // The walk only enters active objects under an active root canvas, so the
    // graphic's own flag is what is left of isActiveAndEnabled. The point test
    // comes before the groups' walk up the tree: most graphics are missed.
    if (!scope.raycastable || !graphic->raycastTarget() || !graphic->enabled()) continue;
    if (!graphic->Raycast(walk.point) || !CanvasGroup::AllowsRaycasts(go)) continue;
    walk.hits.emplace_back(walk.canvasIndex, RaycastResult{graphic, &go, scope.canvas, scope.sortingOrder, depth});
  }
  for (auto& child : go.transform()->children()) Visit(*child, scope, walk);
}

}  // namespace

void GraphicRaycaster::OnEnable() { EventSystem::EnsureListening(); }

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(glm::vec2 screenPoint) {
  // One layout pass, then every graphic is tested against it, rather than each
  // one re-syncing its chain of rectangles up to the root.
  Canvas::UpdateAllLayouts();
  RectTransform::SyncedScope synced;
  Walk walk;
  walk.point = screenPoint;
  std::vector<Canvas*> canvases = Canvas::enabledCanvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
    walk.canvasIndex = static_cast<int>(i);
    walk.depth = 0;
    Visit(*canvas->gameObject(), Scope{}, walk);
  }
  std::stable_sort(walk.hits.begin(), walk.hits.end(), [](const auto& a, const auto& b) {
    if (a.second.sortingOrder != b.second.sortingOrder) return a.second.sortingOrder > b.second.sortingOrder;
    if (a.first != b.first) return a.first > b.first;
    return a.second.depth > b.second.depth;
  });
  std::vector<RaycastResult> out;
  out.reserve(walk.hits.size());
  for (auto& hit : walk.hits) out.push_back(hit.second);
  return out;
}

}  // namespace platform::ui
