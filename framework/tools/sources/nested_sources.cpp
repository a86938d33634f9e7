/*
 * Registers the two concrete forms of the nested source template, each with the interface that
 * carries its events.
 */
#include "framework/tools/sources/nested_sources.h"

#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

VANTRELS_REGISTER(NestedTriggersSource, platform::Component).Interfaces<ITriggerSource<>>();
VANTRELS_REGISTER(NestedCollisionSource, platform::Component).Interfaces<ICollisionSource<>>();

}  // namespace NorwickGames::Tools
