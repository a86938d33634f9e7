#include "platform/ui/graphic_raycaster.h"

#include <algorithm>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(GraphicRaycaster, platform::Component);

namespace {

struct Walk {
  glm::vec2 point;
  bool masks = false;  // whether any mask is enabled, so objects are asked for one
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
  if (walk.masks) {
    // What a mask cuts from the picture cannot be pressed either: outside its box
    // nothing under it is hit, the object's own graphic included, as drawn.
    const auto* mask = go.GetComponent<RectMask2D>();
    if (mask && mask->enabled()) {
      const std::optional<Rect> box = mask->screenRect();
      if (box && !box->Contains(walk.point)) return;
    }
  }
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

// The point in a root canvas's own pixels, or none where the canvas is not shown.
// A camera canvas is drawn squeezed into its camera's viewport, and not at all
// while that camera does not draw or its plane lies outside the camera's range.
std::optional<glm::vec2> PointOn(const Canvas& canvas, glm::vec2 screenPoint) {
  if (canvas.renderMode() != RenderMode::ScreenSpaceCamera) return screenPoint;
  const render::Camera* camera = canvas.worldCamera();
  if (!camera) return screenPoint;  // drawn as an overlay
  if (!camera->isActiveAndEnabled()) return std::nullopt;
  const float d = canvas.planeDistance();
  if (!(d >= camera->nearClipPlane && d <= camera->farClipPlane)) return std::nullopt;
  const Rect area = camera->pixelRect();
  if (!(area.width > 0 && area.height > 0) || !area.Contains(screenPoint)) return std::nullopt;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return (screenPoint - area.position()) / area.size() * screen;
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
  walk.masks = RectMask2D::anyEnabled();
  std::vector<Canvas*> canvases = Canvas::enabledCanvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
    const std::optional<glm::vec2> point = PointOn(*canvas, screenPoint);
    if (!point) continue;
    walk.point = *point;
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
