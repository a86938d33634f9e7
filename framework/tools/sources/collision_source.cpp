/*
 * Each engine callback raises the matching event within the same call, passing the contact record
 * by reference. The attached body is resolved at each report, so assigning another one changes
 * what listeners get from the next contact on.
 */
#include "framework/tools/sources/collision_source.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

void CollisionSource::OnCollisionEnter(const platform::Collision& c) { onEnter_.Invoke(attachedRigidbody.TryGet(), c); }
void CollisionSource::OnCollisionStay(const platform::Collision& c) { onStay_.Invoke(attachedRigidbody.TryGet(), c); }
void CollisionSource::OnCollisionExit(const platform::Collision& c) { onExit_.Invoke(attachedRigidbody.TryGet(), c); }

void CollisionSource::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("attachedRigidbody", attachedRigidbody);
}

VANTRELS_REGISTER(CollisionSource, platform::Component).Interfaces<ICollisionSource<>>();

}  // namespace NorwickGames::Tools
