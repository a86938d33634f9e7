#pragma once
// A small scene for the hit components and missiles: receivers (an AttackReceiver
// with its target) and walls as spheres, an effect template that records where its
// copies appear, and the records as names for readable expectations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/combat/attack_receiver.h"
#include "gameplay/combat/dummy_affect_target.h"
#include "gameplay/weapons_core/hit_records.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

namespace weapons_test {

using namespace NorwickGames::Vantrels::Weapons;
using platform::GameObject;

inline constexpr int StoppingLayer = 8;
inline constexpr int StoppingMask = 1 << StoppingLayer;

// Counts the copies of an effect template as they wake, with where they appeared.
class FxMarker : public platform::Component {
 public:
  static std::vector<glm::vec3>& Spawned() {
    static std::vector<glm::vec3> spawned;
    return spawned;
  }
  static GameObject*& LastEnabled() {
    static GameObject* last = nullptr;
    return last;
  }
  void Awake() override { Spawned().push_back(transform()->position()); }
  void OnEnable() override { LastEnabled() = gameObject(); }
  bool WantsFrameCalls() const override { return false; }
};

inline std::string NameOf(const ReceiverHit& hit) {
  auto* receiver = hit.Result.TryGet();
  return receiver ? receiver->gameObject()->name() : "<gone>";
}
inline std::string NameOf(const LocatedTransform& located) {
  auto* collider = located.LocatedCollider.TryGet();
  return collider ? collider->gameObject()->name() : "<gone>";
}
inline std::vector<std::string> NamesOf(const std::vector<ReceiverHit>& hits) {
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(NameOf(hit));
  return names;
}

// What an operation's callbacks saw.
struct Calls {
  std::vector<std::string> hits;
  std::vector<std::string> stops;
  HitCallback OnHit() {
    return [this](const ReceiverHit& hit) { hits.push_back(NameOf(hit)); };
  }
  StopCallback OnStop() {
    return [this](const LocatedTransform& located) { stops.push_back(NameOf(located)); };
  }
};

class WeaponsScene : public ::testing::Test {
 protected:
  void SetUp() override { FxMarker::Spawned().clear(); }

  // A ball; with `receiver` it carries an AttackReceiver and its target; with `body`
  // a kinematic rigid body, which the missiles' ray sweep needs.
  GameObject* Ball(const std::string& name, const glm::vec3& position, float radius = 0.25f, bool receiver = true,
                   int layer = 0, bool body = false) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<platform::SphereCollider>()->SetRadius(radius);
    if (body) {
      auto* rigidbody = go->AddComponent<platform::Rigidbody>();
      rigidbody->SetUseGravity(false);
      rigidbody->SetIsKinematic(true);
    }
    if (receiver) {
      go->AddComponent<NorwickGames::Vantrels::Fighting::View::DummyAffectTarget>();
      go->AddComponent<NorwickGames::Vantrels::Fighting::Logic::AttackReceiver>();
    }
    return go.get();
  }

  // An effect template (in no scene) whose copies report themselves.
  std::shared_ptr<GameObject> FxTemplate(const std::string& name = "Spark") {
    auto fx = GameObject::CreateDetached(name);
    fx->AddComponent<FxMarker>();
    return fx;
  }

  platform::testing::EngineHarness h;
};

}  // namespace weapons_test
