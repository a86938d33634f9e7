/*
 * Turns pointer events into calls on UI handler interfaces. Process looks up the PointerState of
 * the event's pointer and passes it to Down, Move or Up. Down raycasts once and fixes which
 * objects will get the up, click and drag calls; Move and Up then work from those stored
 * references and resolve them again at each use, since an object may be gone by then. The pointer
 * map, drag threshold and listener token share one static State, which the IsPointerOverGameObject
 * queries read as well.
 */
#include "platform/ui/event_system.h"

#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"
#include "platform/input/pointer_devices.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic_raycaster.h"

namespace platform::ui {
namespace {

struct PointerState {
  bool pressed = false;
  bool pressOverUI = false;
  // Frame in which the last press ended; Down puts it back to -1.
  int releaseFrame = -1;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  bool dragging = false;
  Ref<GameObject> pressHit;
  // Chosen at press time and kept, so a pointer that wanders off still reports to the objects it
  // pressed.
  Ref<GameObject> upTarget;
  Ref<GameObject> clickTarget;
  Ref<GameObject> dragTarget;
};

struct State {
  // Keyed by pointer id; the order of pointers is never observed.
  std::unordered_map<int, PointerState> pointers;
  int dragThreshold = EventSystem::defaultDragThreshold;
  ListenerToken token;
};

State& S() {
  static State state;
  return state;
}

Ref<GameObject> RefOf(GameObject* go) { return go ? Ref<GameObject>::FromThis(go) : Ref<GameObject>(); }

// Disabled or destroyed handlers do not count, so the search in FindHandler passes them by and
// goes on to the parent.
template <class H>
bool HasHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (dynamic_cast<H*>(c.get()) && !c->destroyed() && c->isActiveAndEnabled()) return true;
  return false;
}

template <class H>
GameObject* FindHandler(GameObject* go) {
  for (; go; go = go->Parent())
    if (HasHandler<H>(*go)) return go;
  return nullptr;
}

// Calls every live handler of the object; what a handler throws is logged, and
// the other handlers still run.
template <class H, class Call>
void Execute(const Ref<GameObject>& target, Call call) {
  GameObject* go = target.TryGet();
  if (!go) return;
  auto components = go->components();  // a handler may add components
  for (auto& c : components) {
    auto* handler = dynamic_cast<H*>(c.get());
    // Tested inside the loop because a handler called just before may have disabled or destroyed
    // this one.
    if (!handler || c->destroyed() || !c->isActiveAndEnabled()) continue;
    RunLoggingErrors([&] { call(*handler); });
  }
}

GameObject* TopHit(glm::vec2 point) {
  auto hits = GraphicRaycaster::RaycastAll(point);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

PointerEventData DataOf(const input::PointerEvent& e, const PointerState& s, glm::vec2 delta) {
  PointerEventData d;
  d.pointerId = e.pointerId;
  d.button = e.button;
  d.position = e.position;
  d.pressPosition = s.pressPosition;
  d.delta = delta;
  d.dragging = s.dragging;
  d.pointerPressRaycast = s.pressHit.TryGet();
  return d;
}

void Down(const input::PointerEvent& e, PointerState& s) {
  // Starting from a fresh state keeps the drag flag and release frame of an earlier press out of
  // this one.
  s = PointerState{};
  s.pressed = true;
  s.position = s.pressPosition = e.position;
  GameObject* hit = TopHit(e.position);
  s.pressOverUI = hit != nullptr;
  s.pressHit = RefOf(hit);
  // The targets are settled before OnPointerDown runs, so a handler that rearranges the hierarchy
  // does not change who gets the later events.
  s.upTarget = RefOf(FindHandler<IPointerUpHandler>(hit));
  s.clickTarget = RefOf(FindHandler<IPointerClickHandler>(hit));
  s.dragTarget = RefOf(FindHandler<IDragHandler>(hit));
  PointerEventData data = DataOf(e, s, {0.0f, 0.0f});
  data.pointerCurrentRaycast = hit;
  Execute<IPointerDownHandler>(RefOf(FindHandler<IPointerDownHandler>(hit)), [&](auto& h) { h.OnPointerDown(data); });
}

// One live drag handler that declines the threshold decides for the whole object.
bool UsesThreshold(const GameObject& go) {
  for (auto& c : go.components())
    if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && !c->destroyed() && c->isActiveAndEnabled())
      if (!h->UsesDragThreshold()) return false;
  return true;
}

void Move(const input::PointerEvent& e, PointerState& s) {
  glm::vec2 delta = e.position - s.position;
  // Stored even with no press held: IsPointerOverGameObject tests this position for hovering
  // pointers.
  s.position = e.position;
  if (!s.pressed) return;
  GameObject* drag = s.dragTarget.TryGet();
  if (!drag) return;
  if (!s.dragging) {
    float threshold = UsesThreshold(*drag) ? static_cast<float>(S().dragThreshold) : 0.0f;
    glm::vec2 travel = e.position - s.pressPosition;
    // Squared lengths avoid a root. With a threshold of 10, a travel of (6, 7) gives 85 < 100 and
    // waits, while (6, 8) gives 100 and starts the drag. A threshold of 0 lets the first Move
    // start it.
    if (glm::dot(travel, travel) < threshold * threshold) return;
    s.dragging = true;
    // An object that handles both click and drag keeps its click; otherwise the emptied target can
    // no longer match in Up.
    if (s.clickTarget.raw() != drag) s.clickTarget = Ref<GameObject>();
    PointerEventData begin = DataOf(e, s, delta);
    Execute<IBeginDragHandler>(s.dragTarget, [&](auto& h) { h.OnBeginDrag(begin); });
  }
  // The event that begins a drag also delivers the first OnDrag.
  PointerEventData data = DataOf(e, s, delta);
  Execute<IDragHandler>(s.dragTarget, [&](auto& h) { h.OnDrag(data); });
}

void Up(const input::PointerEvent& e, PointerState& s) {
  glm::vec2 delta = e.position - s.position;
  s.position = e.position;
  if (!s.pressed) return;
  GameObject* hit = TopHit(e.position);
  PointerEventData data = DataOf(e, s, delta);
  data.pointerCurrentRaycast = hit;
  Execute<IPointerUpHandler>(s.upTarget, [&](auto& h) { h.OnPointerUp(data); });
  // Searching upwards from the release point lets a press on a button's label and a release on its
  // background count as one click.
  GameObject* clickUnder = FindHandler<IPointerClickHandler>(hit);
  if (clickUnder && clickUnder == s.clickTarget.TryGet())
    Execute<IPointerClickHandler>(s.clickTarget, [&](auto& h) { h.OnPointerClick(data); });
  if (s.dragging) Execute<IEndDragHandler>(s.dragTarget, [&](auto& h) { h.OnEndDrag(data); });
  bool overUI = s.pressOverUI;
  // The position, pressOverUI and release frame outlive the press because IsPointerOverGameObject
  // needs them for the rest of this frame.
  s = PointerState{};
  s.position = e.position;
  s.pressOverUI = overUI;
  s.releaseFrame = Time::frameCount();
}

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { EventSystem::Reset(); });

}  // namespace

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }
// Move squares the threshold, so an unclamped -5 would act like 5.
void EventSystem::SetPixelDragThreshold(int pixels) { S().dragThreshold = pixels < 0 ? 0 : pixels; }

void EventSystem::Process(const input::PointerEvent& event) {
  PointerState& s = S().pointers[event.pointerId];
  switch (event.phase) {
    case input::PointerPhase::Down: Down(event, s); break;
    case input::PointerPhase::Move: Move(event, s); break;
    case input::PointerPhase::Up: Up(event, s); break;
  }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto it = S().pointers.find(pointerId);
  if (it == S().pointers.end()) return TopHit(input::Pointer::position()) != nullptr;
  const PointerState& s = it->second;
  // pressOverUI stays set after the release; the frame comparison is what ends its effect. A press
  // released in frame 120 still answers true in 120, and from 121 on the position decides.
  if (s.pressOverUI && (s.pressed || s.releaseFrame == Time::frameCount())) return true;
  return TopHit(s.position) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  if (S().pointers.empty()) return TopHit(input::Pointer::position()) != nullptr;
  for (auto& [id, s] : S().pointers)
    if (IsPointerOverGameObject(id)) return true;
  return false;
}

void EventSystem::EnsureListening() {
  // Input may have dropped its listeners since (a reset between runs), so the old
  // subscription is removed if it still exists and a fresh one made.
  auto& events = input::PointerInput::events();
  if (S().token) events.RemoveListener(S().token);
  S().token = events.AddListener([](const input::PointerEvent& e) { Process(e); });
}

void EventSystem::Reset() {
  // The token lives in the state, so the listener has to go before the state is replaced.
  if (S().token) input::PointerInput::events().RemoveListener(S().token);
  S() = State{};
}

}  // namespace platform::ui
