#pragma once
// Input callbacks run inside the frame's Input phase. An exception from one is
// logged, as the frame loop logs any callback's error, and input processing goes
// on, so that the events after it still arrive and no release is lost.
#include <exception>

#include "platform/core/log.h"

namespace platform::input {

template <class F>
void GuardedInput(F&& f) {
  try {
    f();
  } catch (const std::exception& error) {
    Debug::LogException(error);
  }
}

}  // namespace platform::input
