#pragma once
// A call on the main thread after some seconds of real time, whatever the game's
// time scale: the advert reload back-off and the debug provider's ready timer.
// Built on the tween library's delayed call, which runs in the frame's tween step.
#include <functional>

#include "platform/tween/tween.h"

namespace Cadmora::Advertising {

// The returned tween may be killed to cancel the call.
platform::tween::Tween CallAfterRealtime(float seconds, std::function<void()> call);

}  // namespace Cadmora::Advertising
