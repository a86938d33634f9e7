#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics_detail {
namespace {

template <class T>
std::shared_ptr<T> SharedOf(T* object) {
  if (!object) return nullptr;
  return std::shared_ptr<T>(object->shared_from_this(), object);
}

bool Live(const Collider* collider) { return collider && !collider->destroyed() && collider->isActiveAndEnabled(); }

// The components that hear about a collider's contacts: those of its own object, then
// those of its rigid body's object when that is another one. Held while they are
// called, as a callback may destroy any of them at once.
void Receivers(const Collider& collider, const Rigidbody* rigidbody, std::vector<std::shared_ptr<Component>>& out) {
  out.clear();
  auto add = [&out](const GameObject* go) {
    if (!go->hasContactListeners()) return;
    for (const auto& component : go->components())
      if (component->WantsContactCalls()) out.push_back(component);
  };
  if (GameObject* go = collider.gameObject()) add(go);
  if (rigidbody && rigidbody->gameObject() && rigidbody->gameObject() != collider.gameObject())
    add(rigidbody->gameObject());
}

}  // namespace

ContactTracker::Keep ContactTracker::KeepOf(Collider* collider, Rigidbody* rigidbody) {
  Keep keep;
  keep.collider = SharedOf(collider);
  if (collider->gameObject()) keep.object = SharedOf(collider->gameObject());
  if (rigidbody) {
    keep.rigidbody = SharedOf(rigidbody);
    if (rigidbody->gameObject()) keep.rigidbodyObject = SharedOf(rigidbody->gameObject());
  }
  return keep;
}

bool ContactTracker::Same(const Pair& pair, const Touch& touch) {
  return pair.trigger == touch.trigger && pair.a.collider.get() == touch.a && pair.b.collider.get() == touch.b;
}

void ContactTracker::Deliver(const Keep& self, const Keep& other, bool trigger, Phase phase, const Touch* touch,
                             bool selfIsA) {
  Collider* me = self.collider.get();
  Collider* them = other.collider.get();
  // Most objects have no listener at all (bodies made only of colliders and a rigid
  // body): they cost this look and nothing else, no contact record and no calls.
  std::vector<std::shared_ptr<Component>> receivers;
  Receivers(*me, self.rigidbody.get(), receivers);
  if (receivers.empty()) return;
  Collision collision;
  if (!trigger) {
    collision.collider = them;
    collision.rigidbody = other.rigidbody.get();
    collision.gameObject = them->gameObject();
    collision.transform = other.rigidbody ? other.rigidbody->transform() : them->transform();
    if (touch) {
      collision.contacts = touch->contacts;
      for (auto& c : collision.contacts) {
        if (!selfIsA) {
          c.normal = -c.normal;
          std::swap(c.thisCollider, c.otherCollider);
        }
      }
      glm::vec3 vSelf = selfIsA ? touch->velocityA : touch->velocityB;
      glm::vec3 vOther = selfIsA ? touch->velocityB : touch->velocityA;
      collision.relativeVelocity = vOther - vSelf;
      collision.impulse = selfIsA ? touch->impulseOnA : -touch->impulseOnA;
    }
  }
  for (auto& component : receivers) {
    if (component->destroyed()) continue;
    Component* c = component.get();
    // RunLoggingErrors takes the lambda as it is, with no std::function around it,
    // so a guarded call costs nothing per listener per pair per step.
    RunLoggingErrors([&] {
      if (trigger) {
        switch (phase) {
          case Phase::Enter: c->OnTriggerEnter(them); break;
          case Phase::Stay: c->OnTriggerStay(them); break;
          case Phase::Exit: c->OnTriggerExit(them); break;
        }
      } else {
        switch (phase) {
          case Phase::Enter: c->OnCollisionEnter(collision); break;
          case Phase::Stay: c->OnCollisionStay(collision); break;
          case Phase::Exit: c->OnCollisionExit(collision); break;
        }
      }
    });
  }
}

bool ContactTracker::Listened(const Keep& side) {
  const GameObject* own = side.collider->gameObject();
  if (own && own->hasContactListeners()) return true;
  const GameObject* body = side.rigidbody ? side.rigidbody->gameObject() : nullptr;
  return body && body != own && body->hasContactListeners();
}

std::vector<ContactTracker::Touch> ContactTracker::Update(std::vector<Touch> touches) {
  // The buffers of this function live in the tracker: allocating (and zeroing) them
  // anew every step cost more than the work done in them. A step run from inside a
  // callback gets buffers of its own, as the outer call is still reading its.
  Scratch local;
  Scratch& scratch = updating_ ? local : scratch_;
  struct Guard {
    bool& flag;
    bool was;
    ~Guard() { flag = was; }
  } guard{updating_, updating_};
  updating_ = true;
  std::vector<Pair>& previous = scratch.previous;
  previous.clear();
  std::swap(previous, pairs_);
  pairs_.reserve(touches.size());
  // The previous pairs by key in an open-addressed table: a tree with a node per
  // pair, or a sort and a binary search per touch, was a good share of the step.
  size_t capacity = 16;
  while (capacity < previous.size() * 2) capacity *= 2;
  std::vector<Slot>& table = scratch.table;
  table.assign(capacity, Slot{});
  auto hash = [capacity](const Collider* a, const Collider* b, bool trigger) {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b)) * 0xC2B2AE3D27D4EB4Full + (trigger ? 1 : 0);
    return static_cast<size_t>(h ^ (h >> 29)) & (capacity - 1);
  };
  for (size_t i = 0; i < previous.size(); ++i) {
    const Pair& p = previous[i];
    size_t at = hash(p.a.collider.get(), p.b.collider.get(), p.trigger);
    while (table[at].a) {
      // The first of equal keys wins, as it did in a tree.
      if (table[at].a == p.a.collider.get() && table[at].b == p.b.collider.get() && table[at].trigger == p.trigger)
        break;
      at = (at + 1) & (capacity - 1);
    }
    if (!table[at].a) table[at] = {p.a.collider.get(), p.b.collider.get(), p.trigger, i};
  }
  auto find = [&](const Collider* a, const Collider* b, bool trigger) -> const Slot* {
    for (size_t at = hash(a, b, trigger); table[at].a; at = (at + 1) & (capacity - 1))
      if (table[at].a == a && table[at].b == b && table[at].trigger == trigger) return &table[at];
    return nullptr;
  };

  // Exits first, in the pairs' previous order: a listener sees an old contact end
  // before new ones begin.
  std::vector<int>& match = scratch.match;
  match.assign(touches.size(), -1);
  std::vector<char>& kept = scratch.kept;
  kept.assign(previous.size(), 0);
  for (size_t t = 0; t < touches.size(); ++t)
    if (const Slot* found = touches[t].a ? find(touches[t].a, touches[t].b, touches[t].trigger) : nullptr) {
      match[t] = static_cast<int>(found->pair);
      kept[found->pair] = 1;
    }
  // Hold the memory of the new pairs' objects before any callback runs: an exit or an
  // earlier pair's callback may destroy one of them before its pair's turn, and the
  // liveness check below must still be able to ask it.
  // Only the new ones: a pair per touch, zeroed and torn down every step, cost more
  // than the handful of enters it serves.
  std::vector<Pair>& fresh = scratch.fresh;
  fresh.clear();
  std::vector<int>& freshOf = scratch.freshOf;
  freshOf.assign(touches.size(), -1);
  for (size_t t = 0; t < touches.size(); ++t)
    if (match[t] < 0) {
      freshOf[t] = static_cast<int>(fresh.size());
      fresh.push_back(Pair{KeepOf(touches[t].a, touches[t].rigidbodyA), KeepOf(touches[t].b, touches[t].rigidbodyB),
                           touches[t].trigger});
    }

  for (size_t i = 0; i < previous.size(); ++i) {
    if (kept[i]) continue;
    const Pair& p = previous[i];
    Deliver(p.a, p.b, p.trigger, Phase::Exit, nullptr, true);
    Deliver(p.b, p.a, p.trigger, Phase::Exit, nullptr, false);
  }

  for (size_t i = 0; i < touches.size(); ++i) {
    const Touch& t = touches[i];
    if (match[i] >= 0) {
      Pair& old = previous[static_cast<size_t>(match[i])];
      // A pair nobody listens to stays without a word: asking first whether anyone
      // listens spares the liveness checks of the many pairs that are only physics.
      if (!Listened(old.a) && !Listened(old.b)) {
        pairs_.push_back(std::move(old));
        continue;
      }
      Pair pair = std::move(old);
      // An earlier callback of this step may have switched one side off: such a pair
      // neither enters nor stays, and one that stayed exits at the next step.
      if (Live(t.a) && Live(t.b)) {
        Deliver(pair.a, pair.b, t.trigger, Phase::Stay, &t, true);
        Deliver(pair.b, pair.a, t.trigger, Phase::Stay, &t, false);
      }
      pairs_.push_back(std::move(pair));
    } else if (Live(t.a) && Live(t.b)) {
      Pair pair = std::move(fresh[static_cast<size_t>(freshOf[i])]);
      pairs_.push_back(pair);
      Deliver(pair.a, pair.b, t.trigger, Phase::Enter, &t, true);
      Deliver(pair.b, pair.a, t.trigger, Phase::Enter, &t, false);
    }
  }
  // Let go of what the pairs that ended and the new ones no longer need.
  previous.clear();
  fresh.clear();
  return touches;
}

}  // namespace platform::physics_detail
