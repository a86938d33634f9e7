#pragma once
// Joystick: a virtual stick on the provider's drag events. A drag's start is the
// stick's centre; while the pointer moves, the knob follows it up to Size pixels
// from the centre, and OnDrag reports Direction * Distance / Size: zero inside the
// dead zone (Threshold), otherwise from Threshold / Size up to 1 in length.
//
// Until Size is set above zero the stick has no travel: the knob stays at the
// centre and OnDrag reports the zero vector (a division by a zero Size would give
// NaN). Enable after Enable subscribes once, not twice.
#include <memory>

#include <glm/glm.hpp>

#include "framework/input/i_input_provider.h"
#include "platform/core/event.h"
#include "platform/di/services.h"
#include "platform/reflect/reflectable.h"

namespace NorwickGames::Input {

class Joystick : public platform::reflect::Reflectable, public platform::di::IInitializable {
 public:
  ~Joystick() override;

  std::shared_ptr<IInputProvider> InputProvider;
  platform::Event<> OnStart;
  platform::Event<> OnEnd;
  platform::Event<glm::vec2> OnDrag;
  float Size = 0.0f;       // stick radius, screen pixels
  float Threshold = 0.0f;  // dead-zone radius, screen pixels
  glm::vec2 StartPosition{0.0f};
  glm::vec2 Position{0.0f};

  float Distance() const;
  glm::vec2 Direction() const;
  bool isDragging() const { return isDragging_; }

  // Subscribes to the provider's drag events.
  void Initialize() override;
  // Ends a running drag (raising OnEnd), then stops listening.
  void Disable();
  void Enable();
  // Ends the drag without a drag event.
  void EndDrag();

  void Reflect(platform::reflect::Reflector& r) override;

 private:
  void OnDragStarted(const DragInfo& info);
  void OnDragged(const DragInfo& info);
  void OnDragEnded(const DragInfo& info);
  void Unsubscribe();

  bool isDragging_ = false;
  bool subscribed_ = false;
  platform::ListenerToken startToken_, dragToken_, endToken_;
};

}  // namespace NorwickGames::Input
