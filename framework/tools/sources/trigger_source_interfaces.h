#pragma once
// The event contracts of trigger and collision sources: three events each (enter,
// stay, exit), raised with the reporting collider or rigid body and the other party.
// The plain forms are ITriggerSource<> (the other party is a collider) and
// ICollisionSource<> (the contact record).
#include "platform/core/event.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace NorwickGames::Tools {

template <class T = platform::Collider>
class ITriggerSource {
 public:
  using Handler = platform::Event<platform::Collider*, T*>;
  virtual ~ITriggerSource() = default;
  virtual Handler& OnEnter() = 0;
  virtual Handler& OnStay() = 0;
  virtual Handler& OnExit() = 0;
};

template <class T = platform::Collision>
class ICollisionSource {
 public:
  using Handler = platform::Event<platform::Rigidbody*, const T&>;
  virtual ~ICollisionSource() = default;
  virtual Handler& OnEnter() = 0;
  virtual Handler& OnStay() = 0;
  virtual Handler& OnExit() = 0;
};

}  // namespace NorwickGames::Tools
