/*
 * Reads the system clock, cut to whole microseconds to fit UtcTime; it is wall time, so changing
 * the device's clock moves it.
 */
#include "services/advertising/history/time_provider.h"

#include "platform/reflect/type_registry.h"

namespace Cadmora::Advertising {

VANTRELS_REGISTER(TimeProvider, void).Library("Cadmora.Advertising").Interfaces<ITimeProvider>();

UtcTime TimeProvider::CurrentTime() const {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace Cadmora::Advertising
