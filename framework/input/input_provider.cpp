/*
 * Feeds the provider's events from the input actions and keeps one drag record for the length of a
 * press. Initialize wires the callbacks, and from then on they drive the code: a performed hold
 * opens the drag, pointer moves replace its record, and the hold's cancel closes it. Enable and
 * Disable do nothing until the actions exist.
 */
#include "framework/input/input_provider.h"

#include "platform/input/pointer_devices.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Input {

using platform::input::CallbackContext;

VANTRELS_REGISTER(InputProvider, void).Interfaces<IInputProvider, platform::di::IInitializable>();

glm::vec2 InputProvider::PointerPosition() const { return platform::input::Pointer::position(); }

void InputProvider::Enable() {
  if (inputActions_) inputActions_->Enable();
}

void InputProvider::Disable() {
  if (inputActions_) inputActions_->Disable();
}

void InputProvider::Initialize() {
  // A repeated call keeps the existing actions, so a pointer taken from actions() stays valid.
  if (inputActions_) return;
  inputActions_ = std::make_unique<InputActions>();
  auto& gameplay = inputActions_->Gameplay();
  auto& tap = gameplay.Tap();
  auto& hold = gameplay.Hold();
  auto& move = gameplay.PointerMove();

  tap.performed.AddListener([this](const CallbackContext&) { onTap_.Invoke(PointerPosition()); });
  hold.performed.AddListener([this](const CallbackContext&) { onPointerDown_.Invoke(PointerPosition()); });
  hold.canceled.AddListener([this](const CallbackContext&) { onPointerUp_.Invoke(PointerPosition()); });
  move.performed.AddListener(
      [this](const CallbackContext& context) { onPointerMove_.Invoke(context.ReadValue<glm::vec2>()); });
  hold.performed.AddListener([this](const CallbackContext&) { StartDrag(PointerPosition()); });
  hold.canceled.AddListener([this](const CallbackContext&) { EndDrag(PointerPosition()); });
  move.performed.AddListener([this](const CallbackContext& context) { RegisterDrag(context.ReadValue<glm::vec2>()); });

  inputActions_->Enable();
}

void InputProvider::StartDrag(glm::vec2 position) {
  currentDrag_.emplace(DragInfo::CreateInitialDrag(position));
  onDragStart_.Invoke(*currentDrag_);
  // Set after the listeners return, so during OnDragStart isHolding() is still false.
  isHolding_ = true;
}

void InputProvider::RegisterDrag(glm::vec2 position) {
  // The pointer can move with no press; such a move is no drag step.
  if (!isHolding_ || !currentDrag_) return;
  currentDrag_.emplace(DragInfo::UpdateDrag(*currentDrag_, position));
  onDrag_.Invoke(*currentDrag_);
}

void InputProvider::EndDrag(glm::vec2 position) {
  isHolding_ = false;
  // A release with no drag of ours (the press began before input was enabled) ends nothing.
  if (!currentDrag_) return;
  // The last record's delta is the movement up to the release point.
  auto last = DragInfo::UpdateDrag(*currentDrag_, position);
  // While the listeners run, currentDrag() still gives the record of the last step; the one with
  // the release point reaches them only as the argument.
  onDragEnd_.Invoke(last);
  currentDrag_.reset();
}

}  // namespace NorwickGames::Input
