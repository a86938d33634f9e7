/*
 * Picks the sphere or the ray query from a locator's runtime type; code that calls LocateAll needs
 * this header for the template's definition.
 */
#pragma once
// Every locator kind, and Locator::LocateAll's dispatch to the kind's query.
#include "gameplay/weapons_core/locators/cast_locators.h"
#include "gameplay/weapons_core/locators/ray_locator.h"
#include "gameplay/weapons_core/locators/sphere_locator.h"

namespace NorwickGames::Vantrels::Weapons::Locators {

template <class T>
LocatedTask<T> Locator::LocateAll(LocatedCallback<T> onLocatedCallback) {
  if (auto* sphere = dynamic_cast<SphereLocator*>(this))
    return sphere->LocateAllWithinSphere<T>(std::move(onLocatedCallback));
  if (auto* ray = dynamic_cast<RayLocator*>(this)) return ray->Sweep<T>(std::move(onLocatedCallback));
  // Another kind of locator gets a completed task with no records, and the callback is dropped
  // uncalled.
  return LocatedTask<T>::FromResult({});
}

}  // namespace NorwickGames::Vantrels::Weapons::Locators
