#pragma once
// InputLogger: a scene component that writes an info line for each provider event
// its flags let through ("Tap"; "Pointer" with its moves; "Drag" with its steps).
// It subscribes when its scene starts and unsubscribes when destroyed: a listener
// left on the provider after its object is gone would call into freed memory.
#include <memory>
#include <vector>

#include "framework/input/i_input_provider.h"
#include "platform/core/component.h"

namespace NorwickGames::Input {

class InputLogger : public platform::Component {
 public:
  static constexpr const char* TapLog = "<color=green>Input:</color> Tap at position: {0}";
  static constexpr const char* PointerDownLog = "<color=green>Input:</color> Pointer down at position: {0}";
  static constexpr const char* PointerMoveLog = "<color=green>Input:</color> Pointer move at position: {0}";
  static constexpr const char* PointerUpLog = "<color=green>Input:</color> Pointer up at position: {0}";
  static constexpr const char* DragStartLog = "<color=green>Input:</color> Drag start event, info: {0}";
  static constexpr const char* DragLog = "<color=green>Input:</color> Drag event, info: {0}";
  static constexpr const char* DragEndLog = "<color=green>Input:</color> Drag end event, info: {0}";

  // Tap
  bool logTap = false;
  // Pointer
  bool logPointer = false;
  bool logPointerMove = false;
  // Drag
  bool logDrag = false;
  bool logDragMove = false;

  std::shared_ptr<IInputProvider> InputProvider;

  void Start() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  std::vector<std::pair<platform::Event<glm::vec2>*, platform::ListenerToken>> positionTokens_;
  std::vector<std::pair<platform::Event<const DragInfo&>*, platform::ListenerToken>> dragTokens_;
};

}  // namespace NorwickGames::Input
