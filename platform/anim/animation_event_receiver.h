#pragma once
// The other way to receive a clip's call-backs besides Animator::AddEventHandler:
// a component on the animator's object that implements this interface is offered
// every event and answers whether it has a method of that name, the way a
// component class declares its event methods once instead of registering them
// per instance.
#include "platform/anim/animation_clip.h"

namespace platform::anim {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // Runs the method named event.functionName; false when there is none.
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace platform::anim
