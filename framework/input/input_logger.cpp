/*
 * Writes pointer and drag events to the log, filtered by flags that can be set per component.
 * Start subscribes to the provider's events and stores each event's address with its token;
 * OnDestroy uses those pairs to unsubscribe. The listeners capture the component itself, so they
 * must be removed before it goes away.
 */
#include "framework/input/input_logger.h"

#include "framework/input/vector_text.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Input {

VANTRELS_REGISTER(InputLogger, platform::Component);

void InputLogger::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("logTap", logTap);
  r.Field("logPointer", logPointer);
  r.Field("logPointerMove", logPointerMove);
  r.Field("logDrag", logDrag);
  r.Field("logDragMove", logDragMove);
  r.Inject(InputProvider);
}

void InputLogger::Start() {
  // Without a provider nothing is subscribed, and OnDestroy then walks two empty lists.
  if (!InputProvider) return;
  auto position = [this](platform::Event<glm::vec2>& event, const char* line, bool (*allowed)(const InputLogger&)) {
    // `line` is kept as a pointer, so its text must outlive the listener. `allowed` is a plain
    // function pointer, so the filters passed below cannot capture anything.
    positionTokens_.emplace_back(&event, event.AddListener([this, line, allowed](glm::vec2 p) {
      if (allowed(*this)) platform::Debug::Log(platform::Format(line, VectorText(p)));
    }));
  };
  auto drag = [this](platform::Event<const DragInfo&>& event, const char* line, bool (*allowed)(const InputLogger&)) {
    dragTokens_.emplace_back(&event, event.AddListener([this, line, allowed](const DragInfo& info) {
      if (allowed(*this)) platform::Debug::Log(platform::Format(line, info.ToString()));
    }));
  };
  // The flags are read at each event, so a scene may change them while it runs.
  position(InputProvider->OnTap(), TapLog, [](const InputLogger& l) { return l.logTap; });
  position(InputProvider->OnPointerDown(), PointerDownLog, [](const InputLogger& l) { return l.logPointer; });
  // Moves need both flags: with logPointer off and logPointerMove on, nothing is logged.
  position(InputProvider->OnPointerMove(), PointerMoveLog,
           [](const InputLogger& l) { return l.logPointer && l.logPointerMove; });
  position(InputProvider->OnPointerUp(), PointerUpLog, [](const InputLogger& l) { return l.logPointer; });
  drag(InputProvider->OnDragStart(), DragStartLog, [](const InputLogger& l) { return l.logDrag; });
  // Drag steps likewise need logDrag as well as logDragMove, while start and end need logDrag
  // alone.
  drag(InputProvider->OnDrag(), DragLog, [](const InputLogger& l) { return l.logDrag && l.logDragMove; });
  drag(InputProvider->OnDragEnd(), DragEndLog, [](const InputLogger& l) { return l.logDrag; });
}

void InputLogger::OnDestroy() {
  // The provider outlives scenes; the events are its own, held through the shared pointer.
  for (auto& [event, token] : positionTokens_) event->RemoveListener(token);
  for (auto& [event, token] : dragTokens_) event->RemoveListener(token);
  // Clearing the pairs leaves no event pointer behind, so a repeated call would remove nothing
  // twice.
  positionTokens_.clear();
  dragTokens_.clear();
}

}  // namespace NorwickGames::Input
