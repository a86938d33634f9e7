/*
 * Tests how hits and part deaths wear an enemy down, how a blister grows, how a mesh breaks into
 * pushed pieces and how triangles are sorted into a grid. In the Budgets fixture a hit or death on
 * a BodyPart lowers a budget in the BodyPartsController, which takes health from the DamageHandler
 * and requests the falling death when a budget runs out. Recorders take the place of the effect
 * starter and the slicer, so requests and cuts can be counted. The Fracturing fixture breaks a
 * cube, and delays are checked by stepping the harness to either side of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/body/blister.h"
#include "gameplay/body/body_part.h"
#include "gameplay/body/body_parts_controller.h"
#include "gameplay/body/effects.h"
#include "gameplay/body/skinned_mesh_data.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
namespace V = NorwickGames::Vantrels;
using V::BodyPart;
using V::BodyPartsController;
using DamageHandler = NorwickGames::Vantrels::Characters::Common::Logic::DamageHandler;

namespace {

// Records the requested state ids in call order. An unsafe request gets the suffix " unsafe", so a
// match with the bare id also proves that fireUnsafe was false. Returning true reports the request
// as accepted.
class RecordingStarter : public Component, public V::IEffectStateStarter {
 public:
  std::vector<std::string> fired;
  bool TryFireEffectState(const std::string& id, bool fireUnsafe) override {
    fired.push_back(id + (fireUnsafe ? " unsafe" : ""));
    return true;
  }
};

// Counts cut requests and returns null, as if no piece came off. A part's death must count all the
// same: the priority test sees one cut, a null piece and the death state fired.
class CountingSlicer : public NorwickGames::Drummel::LimbSlicer {
 public:
  int cuts = 0;
  GameObject* Slice(NorwickGames::Drummel::SliceableLimb*, const glm::vec3&, const glm::vec3&) override {
    ++cuts;
    return nullptr;
  }
};

// An enemy of three body parts, with health 100 and the default budgets (7, 2).
class Budgets : public ::testing::Test {
 protected:
  // The enemy stays inactive until the controller has its slicer, damage handler, effect starter
  // and full part list, so start-up sees them complete. The shared pointers from Create are
  // dropped here and raw pointers kept, so the tests rely on the engine to hold the objects alive.
  void SetUp() override {
    enemy = GameObject::Create("Enemy").get();
    enemy->SetActive(false);
    handler = enemy->AddComponent<DamageHandler>();
    starter = enemy->AddComponent<RecordingStarter>();
    controller = enemy->AddComponent<BodyPartsController>();
    slicer = std::make_shared<CountingSlicer>();
    controller->Slicer = slicer;
    controller->damageHandler = Ref<DamageHandler>::FromThis(handler);
    controller->enemyEffectsStarter = Ref<Component>::FromThis(starter);
    for (int i = 0; i < 3; ++i) {
      auto go = GameObject::Create("Part" + std::to_string(i));
      go->transform()->SetParent(enemy->transform(), false);
      auto* part = go->AddComponent<BodyPart>();
      // With 1 damage per hit, a part can take the three hits that the falling-death test gives
      // it.
      part->damagePerHit = 1;
      parts.push_back(part);
      controller->bodyParts.push_back(Ref<BodyPart>::FromThis(part));
    }
    enemy->SetActive(true);
    harness.Step();
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  platform::testing::EngineHarness harness;
  GameObject* enemy = nullptr;
  DamageHandler* handler = nullptr;
  RecordingStarter* starter = nullptr;
  BodyPartsController* controller = nullptr;
  std::shared_ptr<CountingSlicer> slicer;
  std::vector<BodyPart*> parts;
};

TEST_F(Budgets, EachStuckItemSpendsTheBlisterBudgetAndHealthFollowsIt) {
  parts[0]->TakeHit();
  // Damage closes the gap between the health share and the budget share, rounded up. 6/7 is 85.7
  // %, so health drops to 85; 5/7 is 71.4 %, so it drops to 71. Starting from the present health
  // share keeps the rounding from adding up over several hits.
  EXPECT_EQ(controller->currentByBlister, 6);
  EXPECT_EQ(handler->CurrentHealth(), 85) << "ceil((1 - 6/7) x 100) = 15";
  EXPECT_TRUE(harness.HasLog(" => currentByBlister 6 maxByBlister 7 "));
  parts[1]->TakeHit();
  EXPECT_EQ(handler->CurrentHealth(), 71) << "ceil((0.85 - 5/7) x 100) = 14";
  // Five points are left, so no death state may be requested yet.
  EXPECT_TRUE(starter->fired.empty());
}

TEST_F(Budgets, TheSeventhHitFiresTheFallingDeathOnceBeforeHealthIsGone) {
  // Three parts of 3 hit points take seven hits between them.
  int hits = 0;
  // Holds the number of the hit at which the starter was called, not a health value.
  std::vector<int> healthWhenFired;
  // Going round the parts gives them hits 1, 4, 7, then 2, 5, 8, then 3, 6, 9. Hits on a dead part
  // are ignored, so this spreading is what lets all nine reach the budget: 7 - 9 = -2.
  for (int round = 0; round < 3 && hits < 9; ++round)
    for (auto* part : parts) {
      size_t firedBefore = starter->fired.size();
      part->TakeHit();
      ++hits;
      if (starter->fired.size() > firedBefore) healthWhenFired.push_back(hits);
    }
  EXPECT_EQ(starter->fired, std::vector<std::string>{"FallingDeathState"}) << "once, not unsafe";
  EXPECT_EQ(healthWhenFired, std::vector<int>{7});
  EXPECT_TRUE(controller->isDead);
  EXPECT_EQ(controller->currentByBlister, -2) << "budgets keep falling after the death";
  EXPECT_EQ(handler->CurrentHealth(), 0);
  // Hits 8 and 9 still spend budget, but they must neither request the death nor log it again.
  EXPECT_EQ(harness.CountLog(" =>Die"), 1u);
}

// A part death spends one of the two priority points. The first leaves 1/2, so health falls by
// ceil((1 - 1/2) x 100) = 50; the second leaves 0 and fires the death while the blister budget
// still stands at 7. DieIfSliceable also kills a part whose shouldSlice is false: the flag holds
// back the cut, not the death.
TEST_F(Budgets, TwoPartDeathsEmptyThePriorityBudgetWhateverTheBlisterBudgetSays) {
  parts[0]->shouldSlice = false;
  parts[0]->DieIfSliceable();
  EXPECT_EQ(slicer->cuts, 0) << "a part that is not to be sliced is not cut";
  EXPECT_EQ(controller->currentByPriority, 1);
  EXPECT_EQ(handler->CurrentHealth(), 50);
  parts[1]->DieIfSliceable();
  EXPECT_EQ(slicer->cuts, 1);
  EXPECT_EQ(starter->fired, std::vector<std::string>{"FallingDeathState"});
  EXPECT_EQ(controller->currentByBlister, 7);
}

TEST_F(Budgets, ADeadPartDiesOnceAndIgnoresHits) {
  parts[2]->DieIfSliceable();
  // The first call uses the part up; this repeat and the hit after it must change neither the cut
  // count nor the budgets.
  parts[2]->DieIfSliceable();
  parts[2]->TakeHit();
  EXPECT_EQ(slicer->cuts, 1) << "no second cut of a limb that is gone";
  EXPECT_EQ(controller->currentByPriority, 1) << "its priority is spent once";
  EXPECT_EQ(controller->currentByBlister, 7) << "hits on a dead part are ignored";
  EXPECT_TRUE(starter->fired.empty());
}

TEST(Blisters, GrowForTheirScaleAndColourTimeAndThenCount) {
  platform::testing::EngineHarness harness;
  auto go = GameObject::Create("Blister");
  go->SetActive(false);
  auto model = GameObject::Create("Model");
  model->transform()->SetParent(go->transform(), false);
  auto* renderer = model->AddComponent<render::MeshRenderer>();
  auto start = render::Material::Create("start");
  auto target = render::Material::Create("target");
  start->SetFloat("_Color_Noise", 0.0f);
  target->SetFloat("_Color_Noise", 1.0f);
  start->SetColor("_ColorA", Color(0, 0, 0, 1));
  target->SetColor("_ColorA", Color(1, 0.5f, 0, 1));
  renderer->SetSharedMaterial(start);
  auto* blister = go->AddComponent<V::Blister>();
  blister->model = Ref<Transform>::FromThis(model->transform());
  blister->renderer = Ref<render::Renderer>::FromThis(renderer);
  blister->startMaterial = start;
  blister->targetMaterial = target;
  int completed = 0;
  blister->OnGrowingComplete.AddListener([&] { ++completed; });
  // Growth begins once the blister is active, so the model, renderer, materials and listener are
  // set before this.
  go->SetActive(true);
  harness.Step();
  EXPECT_LT(model->transform()->localScale().x, 0.2f) << "it grows from nothing";
  // At about 0.4 s the scale lies in its 0.4 to 1.3 range and the colour is 0.1 s into its 0.3 s
  // change. The next 0.25 s brings the total to 0.65 s, past the 0.6 s at which the change ends
  // and completion is raised.
  harness.StepSeconds(0.4);
  float size = model->transform()->localScale().x;
  EXPECT_GE(size, 0.4f);
  EXPECT_LE(size, 1.3f);
  EXPECT_EQ(completed, 0);
  EXPECT_GT(renderer->material()->GetFloat("_Color_Noise"), 0.0f) << "the colour change has begun after its delay";
  EXPECT_LT(renderer->material()->GetFloat("_Color_Noise"), 1.0f);
  harness.StepSeconds(0.25);
  EXPECT_EQ(completed, 1) << "0.3 s of delay and 0.3 s of colour change";
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Color_Noise"), 1.0f);
  EXPECT_FLOAT_EQ(renderer->material()->GetColor("_ColorA").g, 0.5f);
  EXPECT_EQ(start->GetFloat("_Color_Noise"), 0.0f) << "the shared material is left alone";
}

// A unit cube of 12 triangles, its fracture's pieces, and the pushing companion.
class Fracturing : public ::testing::Test {
 protected:
  // Places the rock 1 above the origin and fixes the seed, so its six pieces come out the same in
  // each run. OnFracture is not connected here: the tests that need the push add their own
  // listener, which can note its arguments or alter a piece before passing the event to the
  // pushable.
  void SetUp() override {
    rock = GameObject::Create("Rock").get();
    rock->transform()->SetPosition({0, 1, 0});
    rock->AddComponent<render::MeshFilter>()->SetSharedMesh(render::Mesh::CreateCube());
    rock->AddComponent<render::MeshRenderer>();
    fracture = rock->AddComponent<NorwickGames::Drummel::MeshFracture>();
    fracture->piecesCount = 6;
    fracture->seed = 11;
    pushable = rock->AddComponent<V::Effects::FracturePushable>();
    pushable->pushStrength = 2.0f;
    pushable->delayBeforeDisappear = 1.0f;
    pushable->disappearTime = 0.5f;
  }

  platform::testing::EngineHarness harness;
  GameObject* rock = nullptr;
  NorwickGames::Drummel::MeshFracture* fracture = nullptr;
  V::Effects::FracturePushable* pushable = nullptr;
};

// Calls Break directly on a fresh cube, asking for 12 pieces with seeds 3, 3 and 4. Vertices are
// compared for exact equality, with no tolerance, so a repeated seed must repeat the same
// arithmetic. For the other seed it is enough that the first piece differs.
TEST_F(Fracturing, TheSameSeedBreaksTheSameWay) {
  auto cube = render::Mesh::CreateCube();
  auto a = NorwickGames::Drummel::MeshFracture::Break(*cube, {0.5f, 0, 0}, 12, 3);
  auto b = NorwickGames::Drummel::MeshFracture::Break(*cube, {0.5f, 0, 0}, 12, 3);
  ASSERT_EQ(a.size(), 12u);
  ASSERT_EQ(b.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->vertices(), b[i]->vertices());
  auto c = NorwickGames::Drummel::MeshFracture::Break(*cube, {0.5f, 0, 0}, 12, 4);
  EXPECT_NE(c[0]->vertices(), a[0]->vertices());
}

TEST_F(Fracturing, PiecesArePushedFromTheCentreShrinkAfterTheirDelayAndGo) {
  GameObject* fracturedSeen = nullptr;
  GameObject* rootSeen = nullptr;
  // The listener runs inside Fracture, so both captured locals are filled by the time that call
  // returns.
  fracture->OnFracture.AddListener([&](GameObject* f, GameObject* root) {
    fracturedSeen = f;
    rootSeen = root;
    pushable->OnFracture(f, root);
  });
  GameObject* root = fracture->Fracture({0, 0, 0});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(fracturedSeen, rock);
  EXPECT_EQ(rootSeen, root);
  ASSERT_EQ(root->transform()->childCount(), 6);
  for (auto& child : root->transform()->children()) {
    // No frame has run yet, so the velocity comes from the push itself and not from gravity or
    // contacts. A dot product above 0.5 leaves room for pieces that do not fly straight out.
    auto* body = child->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    glm::vec3 away = glm::normalize(child->transform()->position() - rock->transform()->position());
    EXPECT_GT(glm::dot(body->velocity(), away), 0.5f) << child->name() << " flies away from the centre";
  }
  EXPECT_EQ(fracture->Fracture({0, 0, 0}), nullptr) << "broken once";
  // The Ref turns false once the piece is destroyed. With a wait of 1 s and a shrink of 0.5 s, the
  // piece is checked at 0.9 s (still free), 1.25 s (held and shrinking) and 1.75 s (gone).
  Ref<GameObject> piece(root->transform()->children()[0]);
  harness.StepSeconds(0.9);
  EXPECT_FALSE(piece->GetComponent<Rigidbody>()->isKinematic());
  harness.StepSeconds(0.35);
  EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic()) << "held still while it shrinks";
  EXPECT_LT(piece->transform()->localScale().x, 1.0f);
  harness.StepSeconds(0.5);
  EXPECT_FALSE(piece);
}

TEST_F(Fracturing, APieceGoneOrWithoutABodyDuringTheWaitIsSkipped) {
  // The body has to be gone at once, because the push looks for it on the listener's next line.
  // Its absence is logged, but not as an error, since the last check of the test finds none.
  fracture->OnFracture.AddListener([&](GameObject* f, GameObject* root) {
    // Before the push: one piece loses its body, another is destroyed by the level.
    Object::DestroyImmediate(root->transform()->GetChild(0)->gameObject()->GetComponent<Rigidbody>());
    pushable->OnFracture(f, root);
  });
  GameObject* root = fracture->Fracture({0, 0, 0});
  EXPECT_TRUE(harness.HasLogContaining("has no Rigidbody to push."));
  Ref<GameObject> second(root->transform()->children()[1]);
  Object::Destroy(second.get());
  Object::Destroy(root);  // the level goes, pieces and all, while they wait
  // Two seconds outlast the 1 s wait and the 0.5 s shrink, so work still pending for the destroyed
  // pieces would come due and show up as an exception or error.
  harness.StepSeconds(2.0);
  EXPECT_TRUE(harness.LogTexts(LogLevel::Exception).empty());
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
}

TEST(SkinnedMeshGrid, ACubeSizeOfZeroIsRefusedAndAGoodOneFilesEveryTriangle) {
  platform::testing::EngineHarness harness;
  auto go = GameObject::Create("Body");
  auto* renderer = go->AddComponent<render::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(render::Mesh::CreateCube());
  auto* data = go->AddComponent<V::SkinnedMeshData>();
  data->skinnedMeshRenderer = Ref<render::SkinnedMeshRenderer>::FromThis(renderer);
  // Both bad sizes leave the grid empty and log the same message, hence the count of 2 after the
  // loop.
  for (float bad : {0.0f, -1.0f}) {
    data->cubeSize = bad;
    data->SaveTriangles();
    EXPECT_TRUE(data->bigCube.matricesData.empty());
  }
  EXPECT_EQ(harness.CountLog("SkinnedMeshData on 'Body': cubeSize must be above 0."), 2u);
  data->cubeSize = 0.5f;
  data->SaveTriangles();
  // A cube of side 1 in cells of 0.5 gives 1 / 0.5 = 2 cells per axis, eight in all. A cell may
  // hold null, so it is tested before its triangles are counted. Six faces of two triangles make
  // 12; one filed twice would raise the sum.
  ASSERT_EQ(data->bigCube.matricesData.size(), 2u);
  size_t filed = 0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      for (int z = 0; z < 2; ++z)
        if (const auto& cube = data->bigCube[x][y][z]) filed += cube->Triangles.size();
  EXPECT_EQ(filed, 12u) << "every triangle in exactly one cell";
}

}  // namespace

#include "platform/pool/object_pool.h"

namespace {

// The death alone must draw the blood: shouldSlice is false, so no cut is involved. The pool is
// looked up by the splash's game object after the death; one instance is out at that point, and
// 1.5 s later it must be back without a warning.
TEST_F(Budgets, APartDyingBleedsFromThePoolAndTheBloodGoesBackWhenSpent) {
  auto settings = std::make_shared<NorwickGames::Brisbolt::Settings::BlisterSettings>();
  // Fatal checks, because the lines below dereference Data and index bloodSplash.
  ASSERT_NE(settings->Data, nullptr) << "the shipped settings asset loads";
  ASSERT_EQ(settings->Data->bloodSplash.size(), 1u);
  ASSERT_NE(settings->Data->blister, nullptr);
  parts[0]->BlisterSettings = settings;
  parts[0]->shouldSlice = false;
  parts[0]->DieIfSliceable();
  auto splash = settings->Data->bloodSplash[0];
  auto* pool = pool::ObjectPool::Find(splash->gameObject());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->spawnedCount(), 1);
  harness.StepSeconds(1.5);
  EXPECT_EQ(pool->spawnedCount(), 0) << "spent blood returns to its pool";
  EXPECT_TRUE(harness.LogTexts(LogLevel::Warning).empty());
}

}  // namespace
