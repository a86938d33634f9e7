/*
 * Reflect injects the analytics service, and Initialize hands over to the subclass's Subscribe,
 * which chooses what to listen to.
 */
#include "services/analytics/analytic_events_router.h"

#include "platform/reflect/type_registry.h"

namespace Cadmora::Analytics {

VANTRELS_REGISTER(AnalyticEventsRouter, void).Library("Cadmora.Analytics");

void AnalyticEventsRouter::Reflect(platform::reflect::Reflector& r) { r.Inject(Analytics); }

void AnalyticEventsRouter::Initialize() { Subscribe(); }

}  // namespace Cadmora::Analytics
