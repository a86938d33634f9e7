/*
 * Ties a joint's enabled state to its registration with the physics world, and runs the one-time
 * sequence that follows a break: event, listeners on the same object, then destruction.
 */
#include "platform/physics/joint.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/reflector.h"

namespace platform {

using physics_detail::World;

void Joint::OnEnable() { World::Get().AddJoint(this); }

void Joint::OnDisable() {
  if (World* world = World::IfExists()) world->RemoveJoint(this);
}

void Joint::NotifyBroken() {
  if (broken_ || destroyed()) return;
  // Set before any callback, so a handler that leads back here returns at once.
  broken_ = true;
  float force = breakForce;
  RunLoggingErrors([&] { onJointBreak.Invoke(force); });
  if (GameObject* go = gameObject()) {
    // A copy, since a listener may add or remove components during the loop.
    auto components = go->components();
    for (auto& c : components) {
      if (c->destroyed()) continue;
      if (auto* listener = dynamic_cast<JointBreakListener*>(c.get()))
        RunLoggingErrors([&] { listener->OnJointBreak(force); });
    }
  }
  Object::Destroy(this);
}

void Joint::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("connectedBody", connectedBody);
  r.Field("anchor", anchor);
  r.Field("axis", axis);
  r.Field("breakForce", breakForce);
}

}  // namespace platform
