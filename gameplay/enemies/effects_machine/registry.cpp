/*
 * Registers the list of effect type ids with the reflection layer.
 */
#include "gameplay/enemies/effects_machine/registry.h"

#include "platform/reflect/type_registry.h"

VANTRELS_REGISTER(NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine::EffectTypesRegistry,
                  platform::Object);
