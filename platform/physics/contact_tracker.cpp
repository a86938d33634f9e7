#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/core/log.h"
#include "platform/core/game_object.h"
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
// those of its rigid body's object when that is another one.
std::vector<std::shared_ptr<Component>> Receivers(const Collider& collider, const Rigidbody* rigidbody) {
  std::vector<std::shared_ptr<Component>> out;
  if (GameObject* go = collider.gameObject()) out = go->components();
  if (rigidbody && rigidbody->gameObject() && rigidbody->gameObject() != collider.gameObject()) {
    const auto& more = rigidbody->gameObject()->components();
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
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
  for (auto& component : Receivers(*me, self.rigidbody.get())) {
    if (component->destroyed()) continue;
    Component* c = component.get();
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

void ContactTracker::Update(std::vector<Touch> touches) {
  std::vector<Pair> previous = std::move(pairs_);
  pairs_.clear();
  auto key = [](const Collider* a, const Collider* b, bool trigger) {
    return std::make_tuple(reinterpret_cast<std::uintptr_t>(a), reinterpret_cast<std::uintptr_t>(b), trigger);
  };
  std::map<std::tuple<std::uintptr_t, std::uintptr_t, bool>, size_t> index;
  for (size_t i = 0; i < previous.size(); ++i)
    index.emplace(key(previous[i].a.collider.get(), previous[i].b.collider.get(), previous[i].trigger), i);

  // Exits first, in the pairs' previous order: a listener sees an old contact end
  // before new ones begin.
  std::vector<int> match(touches.size(), -1);
  std::vector<bool> kept(previous.size(), false);
  for (size_t t = 0; t < touches.size(); ++t)
    if (auto it = index.find(key(touches[t].a, touches[t].b, touches[t].trigger)); it != index.end()) {
      match[t] = static_cast<int>(it->second);
      kept[it->second] = true;
    }
  // Hold the memory of the new pairs' objects before any callback runs: an exit or an
  // earlier pair's callback may destroy one of them before its pair's turn, and the
  // liveness check below must still be able to ask it.
  std::vector<Pair> fresh(touches.size());
  for (size_t t = 0; t < touches.size(); ++t)
    if (match[t] < 0)
      fresh[t] = Pair{KeepOf(touches[t].a, touches[t].rigidbodyA), KeepOf(touches[t].b, touches[t].rigidbodyB),
                      touches[t].trigger};

  for (size_t i = 0; i < previous.size(); ++i) {
    if (kept[i]) continue;
    const Pair& p = previous[i];
    Deliver(p.a, p.b, p.trigger, Phase::Exit, nullptr, true);
    Deliver(p.b, p.a, p.trigger, Phase::Exit, nullptr, false);
  }

  for (size_t i = 0; i < touches.size(); ++i) {
    const Touch& t = touches[i];
    // An earlier callback of this step may have switched one side off: such a pair
    // neither enters nor stays, and one that stayed exits at the next step.
    bool live = Live(t.a) && Live(t.b);
    if (match[i] >= 0) {
      Pair pair = std::move(previous[static_cast<size_t>(match[i])]);
      if (live) {
        Deliver(pair.a, pair.b, t.trigger, Phase::Stay, &t, true);
        Deliver(pair.b, pair.a, t.trigger, Phase::Stay, &t, false);
      }
      pairs_.push_back(std::move(pair));
    } else if (live) {
      Pair pair = std::move(fresh[i]);
      pairs_.push_back(pair);
      Deliver(pair.a, pair.b, t.trigger, Phase::Enter, &t, true);
      Deliver(pair.b, pair.a, t.trigger, Phase::Enter, &t, false);
    }
  }
}

}  // namespace platform::physics_detail
