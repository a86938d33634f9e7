/*
 * Keeps the list of enabled canvases and lays out their trees once a frame. Enabling and disabling
 * maintain the list; a late-tick hook walks it, fits each root screen-space canvas to the screen
 * and then syncs the rectangles below. Whether a canvas is a root is worked out from its parents
 * on each query and not stored, so a canvas that is moved, or whose parent canvas is disabled,
 * changes role at the next query.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

VANTRELS_REGISTER(Canvas, platform::Component);
VANTRELS_ENUM_NAMES(RenderMode, {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                 {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                 {RenderMode::WorldSpace, "WorldSpace"}});

namespace {

// A function-local static is built on first use, so the list does not depend on the order in which
// files initialise their statics.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}

// Erasing a canvas that is not in the list does nothing, so OnDisable and the destructor can both
// call this.
void Forget(Canvas* canvas) { std::erase(Enabled(), canvas); }

// Layout is derived on demand by every query; this pass only keeps the Transforms
// of UI objects current for code that reads them directly (and for the renderer).
[[maybe_unused]] const int kLayoutHook = FrameLoop::AddHook(
    FramePhase::LateTick, [] { Canvas::UpdateAllLayouts(); }, 1000);
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { Enabled().clear(); });

}  // namespace

Canvas::~Canvas() { Forget(this); }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // Removing the canvas first keeps it in the list once, and puts it at the end when it is enabled
  // again.
  Forget(this);
  Enabled().push_back(this);
  // Components that start this frame may read the canvas scale before the layout pass.
  DriveRootRect();
}

void Canvas::OnDisable() { Forget(this); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::UpdateAllLayouts() {
  // The loop runs over a copy, so changes to the list during the pass do not invalidate its
  // iterators.
  std::vector<Canvas*> snapshot = Enabled();
  for (Canvas* canvas : snapshot) {
    if (!canvas->isRootCanvas()) continue;
    if (auto* rect = canvas->GetComponent<RectTransform>()) {
      // The root's size and scale must be set before the subtree is synced, because the rectangles
      // below are derived from them.
      canvas->DriveRootRect();
      RectTransform::SyncedScope synced;  // parents are written before their children
      rect->SyncSubtree();
    }
  }
}

Canvas* FindCanvasAbove(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->Parent())
    if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
  // The search starts at the parent because FindCanvasAbove also looks at the object it is given,
  // and an enabled canvas would find itself.
  return !parent || !FindCanvasAbove(*parent);
}

Canvas* Canvas::rootCanvas() const {
  // Each enabled canvas met on the way up replaces the previous one, so the topmost wins; with
  // none above, the canvas is its own root.
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* go = gameObject() ? gameObject()->Parent() : nullptr; go; go = go->Parent())
    if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
  return root;
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // A canvas that is not a root has a parent with an enabled canvas on it or above it, so neither
  // pointer is null here. The call climbs until a canvas overrides sorting or is the root.
  return FindCanvasAbove(*gameObject()->Parent())->effectiveSortingOrder();
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas() || !isScreenSpace()) return 1.0f;
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void Canvas::DriveRootRect() const {
  if (!isRootCanvas() || !isScreenSpace()) return;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  float scale = scaleFactor();
  // A zero or broken factor would make the canvas infinitely large; fall back to pixels.
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  Transform* t = transform();
  t->SetLocalScale({scale, scale, 1.0f});
  // glm::quat takes w first, so this is the identity rotation.
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // With both anchors on the same point, the size delta is the whole size, and the centred pivot
  // makes the anchored position the middle of the canvas.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({0.0f, 0.0f});
  rect->SetPivot({0.5f, 0.5f});
  // On a 1920x1080 screen with a scale of 2, the canvas is 960x540 units centred at (960, 540),
  // and its local scale stretches it back over the full screen.
  rect->SetSizeDelta(screen / scale);
  rect->SetAnchoredPosition(screen * 0.5f);
}

void Canvas::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("renderMode", renderMode_);
  r.Field("sortingOrder", sortingOrder_);
  r.Field("overrideSorting", overrideSorting_);
  r.Ref("worldCamera", worldCamera_);
  r.Field("planeDistance", planeDistance_);
}

render::Camera* Canvas::worldCamera() const { return worldCamera_.TryGet(); }

void Canvas::SetWorldCamera(render::Camera* camera) {
  worldCamera_ = camera ? Ref<render::Camera>::FromThis(camera) : Ref<render::Camera>();
}

}  // namespace platform::ui
