#pragma once
// ContactTracker: turns the set of touching collider pairs of each step into
// OnTriggerEnter/Stay/Exit and OnCollisionEnter/Stay/Exit calls.
//
// A pair is keyed by its two colliders and whether it is a trigger pair, so a
// collider switched to a trigger leaves its collision pairs (exit) and enters trigger
// pairs. A pair that stops touching for any reason (moved apart, a collider disabled
// or destroyed, its object deactivated, layers set to ignore each other) is exited at
// the next step; the engine we stand in for drops such exits, which leaves every
// listener counting enters against exits wrong for ever. To make those late exits
// safe, a pair holds its objects' memory (not their lives) until it has exited.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/collision.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace platform

namespace platform::physics_detail {

class ContactTracker {
 public:
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* rigidbodyA = nullptr;
    Rigidbody* rigidbodyB = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // seen from a: normals towards a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    glm::vec3 impulseOnA{0.0f};
  };

  // The pairs touching after this step, in a stable order; delivers exits of the
  // pairs that are gone (in their old order), then enters and stays. Gives the
  // touches back, so that their buffers can serve the next step.
  std::vector<Touch> Update(std::vector<Touch> touches);
  void Clear() {
    pairs_.clear();
    scratch_ = Scratch{};
  }
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Keep {
    std::shared_ptr<Collider> collider;
    std::shared_ptr<GameObject> object;
    std::shared_ptr<Rigidbody> rigidbody;
    std::shared_ptr<GameObject> rigidbodyObject;
  };
  struct Pair {
    Keep a, b;
    bool trigger = false;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Slot {
    const Collider* a = nullptr;
    const Collider* b = nullptr;
    bool trigger = false;
    size_t pair = 0;
  };
  // Update's working buffers, kept from step to step.
  struct Scratch {
    std::vector<Pair> previous;
    std::vector<Pair> fresh;
    std::vector<Slot> table;
    std::vector<int> match;
    std::vector<int> freshOf;
    std::vector<char> kept;
  };

  static Keep KeepOf(Collider* collider, Rigidbody* rigidbody);
  static bool Same(const Pair& pair, const Touch& touch);
  // Whether any component hears about this side's contacts (its collider's object or
  // its rigid body's).
  static bool Listened(const Keep& side);
  void Deliver(const Keep& self, const Keep& other, bool trigger, Phase phase, const Touch* touch, bool selfIsA);

  std::vector<Pair> pairs_;
  Scratch scratch_;
  bool updating_ = false;
};

}  // namespace platform::physics_detail
