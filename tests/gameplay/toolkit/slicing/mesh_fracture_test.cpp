// The fracture tells the components next to it that implement FractureReceiver, so
// a template that places the pushing companion beside it gets its pieces thrown
// without any code binding the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/body/effects.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using NorwickGames::Drummel::MeshFracture;
using NorwickGames::Vantrels::Effects::FracturePushable;

namespace {

class Heard : public Component, public NorwickGames::Drummel::FractureReceiver {
 public:
  std::vector<std::string>* log = nullptr;
  void OnFracture(GameObject* fractured, GameObject* piecesRoot) override {
    log->push_back(fractured->name() + " -> " + piecesRoot->name());
  }
};

struct Rock {
  explicit Rock(int pieces = 5) {
    object = GameObject::Create("Rock").get();
    object->transform()->SetPosition({0, 1, 0});
    object->AddComponent<render::MeshFilter>()->SetSharedMesh(render::Mesh::CreateCube());
    object->AddComponent<render::MeshRenderer>();
    fracture = object->AddComponent<MeshFracture>();
    fracture->piecesCount = pieces;
    fracture->seed = 3;
  }
  GameObject* object = nullptr;
  MeshFracture* fracture = nullptr;
};

TEST(FractureReceivers, EachReceiverNextToTheFractureHearsOfItAfterTheEventUnlessTheEventDestroyedThePieces) {
  platform::testing::EngineHarness harness;
  struct Case {
    const char* name;
    bool listenerDestroysPieces;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"plain", false, {"event", "Rock -> Rock pieces", "Rock -> Rock pieces"}},
      {"the event's listener destroys the pieces at once", true, {"event"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rock rock;
    std::vector<std::string> log;
    rock.fracture->OnFracture.AddListener([&](GameObject*, GameObject* root) {
      log.push_back("event");
      if (c.listenerDestroysPieces) Object::DestroyImmediate(root);
    });
    for (int i = 0; i < 2; ++i) rock.object->AddComponent<Heard>()->log = &log;
    GameObject* root = rock.fracture->Fracture({0, 0, 0});
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(root != nullptr, !c.listenerDestroysPieces) << "the pieces are returned only while they are there";
    log.clear();
    EXPECT_EQ(rock.fracture->Fracture({0, 0, 0}), nullptr);
    EXPECT_TRUE(log.empty()) << "a second break tells nobody";
  }
}

TEST(FractureReceivers, TheCompanionThrowsThePiecesOnceWhetherOrNotAListenerAlsoPassesThemOn) {
  platform::testing::EngineHarness harness;
  std::vector<float> speeds[2];
  for (int passedOn = 0; passedOn < 2; ++passedOn) {
    SCOPED_TRACE(passedOn ? "a listener passes the event on as well" : "nothing bound");
    Rock rock;
    auto* pushable = rock.object->AddComponent<FracturePushable>();
    pushable->pushStrength = 2.0f;
    pushable->delayBeforeDisappear = 1.0f;
    pushable->disappearTime = 0.5f;
    if (passedOn)
      rock.fracture->OnFracture.AddListener([pushable](GameObject* f, GameObject* r) { pushable->OnFracture(f, r); });
    GameObject* root = rock.fracture->Fracture({0, 0, 0});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform()->childCount(), 5);
    for (auto& child : root->transform()->children()) {
      auto* body = child->GetComponent<Rigidbody>();
      ASSERT_NE(body, nullptr);
      glm::vec3 away = glm::normalize(child->transform()->position() - rock.object->transform()->position());
      EXPECT_GT(glm::dot(body->velocity(), away), 0.5f) << child->name() << " is thrown away from the centre";
      speeds[passedOn].push_back(glm::length(body->velocity()));
    }
    Ref<GameObject> piece(root->transform()->children()[0]);
    harness.StepSeconds(1.8);
    EXPECT_FALSE(piece) << "and shrinks away after its delay";
  }
  ASSERT_EQ(speeds[0].size(), speeds[1].size());
  for (size_t i = 0; i < speeds[0].size(); ++i)
    EXPECT_NEAR(speeds[1][i], speeds[0][i], 1e-3f) << "piece " << i << " is thrown once, not twice";
}

}  // namespace
