#pragma once
// Whether a query reports trigger colliders: the global setting
// (Physics::queriesHitTriggers), never, or always.
namespace platform {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace platform
