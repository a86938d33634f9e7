/*
 * Forwards to the tween library's delayed call with the time scale ignored, so a paused game still
 * gets its call.
 */
#include "services/advertising/providers/realtime_call.h"

#include <utility>

#include "platform/tween/virtual.h"

namespace Cadmora::Advertising {

platform::tween::Tween CallAfterRealtime(float seconds, std::function<void()> call) {
  return platform::tween::DelayedCall(seconds, std::move(call), /*ignoreTimeScale=*/true);
}

}  // namespace Cadmora::Advertising
