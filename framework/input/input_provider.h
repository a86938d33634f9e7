#pragma once
// InputProvider: turns the "Gameplay" actions into the provider's events. Its
// handlers are attached in a fixed order, so that a press raises OnPointerDown
// before OnDragStart, a move OnPointerMove before OnDrag, and a release OnPointerUp
// before OnDragEnd:
//   1. Tap performed          -> OnTap(PointerPosition)
//   2. Hold performed         -> OnPointerDown(PointerPosition)
//   3. Hold canceled          -> OnPointerUp(PointerPosition)
//   4. PointerMove performed  -> OnPointerMove(the action's value)
//   5. Hold performed         -> start a drag at PointerPosition
//   6. Hold canceled          -> end the drag at PointerPosition
//   7. PointerMove performed  -> a drag step at the action's value
// Tap and drag run side by side: nothing decides between them. With the mouse a
// tap is the left-button press itself; with touch it is the tap interaction, so a
// long touch gives pointer and drag events but no tap.
//
// Disabling in the middle of a press cancels the press, so the pointer-up and the
// drag end are raised then; otherwise the drag would stay open and its next step
// would join a stroke made before the pause.
#include <memory>
#include <optional>

#include "framework/input/i_input_provider.h"
#include "framework/input/input_actions.h"
#include "platform/di/services.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Input {

class InputProvider : public platform::reflect::Reflectable,
                      public IInputProvider,
                      public platform::di::IInitializable {
 public:
  PositionEvent& OnTap() override { return onTap_; }
  PositionEvent& OnPointerDown() override { return onPointerDown_; }
  PositionEvent& OnPointerMove() override { return onPointerMove_; }
  PositionEvent& OnPointerUp() override { return onPointerUp_; }
  DragEvent& OnDragStart() override { return onDragStart_; }
  DragEvent& OnDrag() override { return onDrag_; }
  DragEvent& OnDragEnd() override { return onDragEnd_; }

  glm::vec2 PointerPosition() const override;
  void Enable() override;
  void Disable() override;

  // Makes the actions, attaches the handlers and enables the asset: input is live
  // from start-up until someone disables it.
  void Initialize() override;

  bool isHolding() const { return isHolding_; }
  const std::optional<DragInfo>& currentDrag() const { return currentDrag_; }
  // None before Initialize.
  InputActions* actions() const { return inputActions_.get(); }

 private:
  void StartDrag(glm::vec2 position);
  void RegisterDrag(glm::vec2 position);
  void EndDrag(glm::vec2 position);

  PositionEvent onTap_;
  PositionEvent onPointerDown_;
  PositionEvent onPointerMove_;
  PositionEvent onPointerUp_;
  DragEvent onDragStart_;
  DragEvent onDrag_;
  DragEvent onDragEnd_;
  std::optional<DragInfo> currentDrag_;
  bool isHolding_ = false;
  std::unique_ptr<InputActions> inputActions_;
};

}  // namespace NorwickGames::Input
